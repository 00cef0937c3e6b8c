#include "launcher/views/SearchField.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include "core/Localization.h"
#include "launcher/views/Look.h"
#include "launcher/views/ReadableIcon.h"
#include "ui/RoleText.h"
#include "ui/SymbolTable.h"

namespace tavlo::launcher::views {
namespace {
constexpr int kSpaceBelow = 4;
}

SearchField::SearchField(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4 + kSpaceBelow);
    layout->setSpacing(4);

    auto* glass = new ReadableIcon(this);
    glass->setIcon(ui::symbolIcon(QStringLiteral("magnifyingglass")));
    glass->setFixedSize(14, 14);
    ui::useRoleColour(*glass, ui::ColourRole::paletteSecondaryText);
    layout->addWidget(glass);

    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("searchText"));
    edit_->setFrame(false);
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    edit_->setPlaceholderText(core::localized("Öğe veya uygulama ara…"));
    layout->addWidget(edit_, 1);

    clear_ = new QToolButton(this);
    clear_->setObjectName(QStringLiteral("clearSearch"));
    clear_->setAutoRaise(true);
    clear_->setIcon(ui::symbolIcon(QStringLiteral("xmark.circle.fill")));
    clear_->setIconSize(QSize(12, 12));
    clear_->setToolTip(core::localized("Temizle"));
    clear_->setAccessibleName(core::localized("Temizle"));
    clear_->setFocusPolicy(Qt::NoFocus);
    clear_->hide();
    layout->addWidget(clear_);

    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Any character counts, blanks too.
        if (clear_->isVisibleTo(this) != !text.isEmpty()) {
            clear_->setVisible(!text.isEmpty());
            // The button is taller than the field's text: the list above lays the row out again.
            updateGeometry();
        }
        emit textChanged(text);
    });
    connect(edit_, &QLineEdit::returnPressed, this, &SearchField::submitted);
    connect(clear_, &QToolButton::clicked, this, [this] {
        edit_->clear();
        focusField();
    });
}

QString SearchField::text() const {
    return edit_->text();
}
void SearchField::setText(const QString& text) {
    edit_->setText(text);
}
void SearchField::focusField() {
    edit_->setFocus(Qt::OtherFocusReason);
}

void SearchField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    fillRounded(painter, QRectF(rect().adjusted(0, 0, 0, -kSpaceBelow)), 5, primaryColor(*this, 0.06));
}

}  // namespace tavlo::launcher::views
