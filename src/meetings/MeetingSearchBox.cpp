#include "meetings/MeetingSearchBox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include "core/Localization.h"
#include "ui/Colors.h"
#include "ui/ColourRoles.h"
#include "ui/FocusRing.h"
#include "ui/Plates.h"
#include "ui/RoleText.h"
#include "ui/SchemeIcon.h"
#include "ui/SymbolTable.h"
#include "ui/SymbolView.h"
#include "ui/Typography.h"

namespace tavlo::meetings {
namespace {

// The count in caption size with digits of one width, on a faint capsule.
class CountCapsule : public QLabel {
public:
    explicit CountCapsule(QWidget* parent) : QLabel(parent) {
        setObjectName(QStringLiteral("count"));
        setFont(ui::captionFont(ui::monospacedSystemFont()));
        setContentsMargins(8, 3, 8, 3);
        setAlignment(Qt::AlignCenter);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        ui::useRoleColour(*this, ui::ColourRole::paletteSecondaryText);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            QPainter painter(this);
            ui::paintPlate(painter, rect(), -1,
                           ui::colors::withOpacity(ui::roleColour(ui::ColourRole::text, palette()), 0.05));
        }
        QLabel::paintEvent(event);
    }
};

}  // namespace

MeetingSearchBox::MeetingSearchBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("searchBox"));
    setMinimumHeight(42);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(9);
    row->setContentsMargins(12, 0, 12, 0);
    // Beside the field's text of 13 points.
    const double symbolSide = ui::symbolSide(13);
    auto* glass = new ui::SymbolView(QStringLiteral("magnifyingglass"), symbolSide,
                                     [this] { return ui::roleColour(ui::ColourRole::secondaryText, palette()); });
    glass->setObjectName(QStringLiteral("searchSymbol"));
    row->addWidget(glass);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("search"));
    field_->setFrame(false);
    field_->setPlaceholderText(core::localized("Zibo Meet’te ara"));
    field_->setAccessibleName(core::localized("Zibo Meet’te ara"));
    // The plate is the field's; the ring round the whole box shows where the keyboard is.
    field_->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette clear = field_->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    field_->setPalette(clear);
    field_->installEventFilter(this);
    row->addWidget(field_, 1);
    clear_ = new QToolButton(this);
    clear_->setObjectName(QStringLiteral("clearSearch"));
    clear_->setIcon(ui::schemeIcon(QStringLiteral("xmark.circle.fill"),
                                   [this] { return ui::roleColour(ui::ColourRole::tertiaryText, palette()); }));
    clear_->setAutoRaise(true);
    clear_->setCursor(Qt::PointingHandCursor);
    clear_->setAccessibleName(core::localized("Toplantı aramasını temizle"));
    clear_->setVisible(false);
    connect(clear_, &QToolButton::clicked, field_, &QLineEdit::clear);
    row->addWidget(clear_);
    count_ = new CountCapsule(this);
    row->addWidget(count_);
}

void MeetingSearchBox::showFound(int found) {
    clear_->setVisible(!field_->text().isEmpty());
    count_->setText(QString::number(found));
    count_->setAccessibleName(core::localized("%1 toplantı").arg(found));
}

bool MeetingSearchBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
    return QWidget::eventFilter(watched, event);
}

void MeetingSearchBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor primary = ui::roleColour(ui::ColourRole::text, palette());
    ui::paintPlate(painter, rect(), radius, ui::colors::withOpacity(primary, 0.035),
                   ui::colors::withOpacity(primary, 0.07), 1);
    if (field_->hasFocus())
        ui::paintFocusRing(painter, rect(), radius, ui::roleColour(ui::ColourRole::accentText, palette()));
}

}  // namespace tavlo::meetings
