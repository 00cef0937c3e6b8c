#include "onboarding/welcome/WelcomeBlocks.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "onboarding/welcome/WelcomeAccessibility.h"
#include "onboarding/welcome/WelcomeLook.h"
#include "server/MokuAccount.h"
#include "ui/SchemeFollowing.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/PrimaryButton.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::onboarding::welcome {

namespace {

// Title over a wrapping detail, `spacing` apart.
QVBoxLayout* titleAndDetail(QWidget* owner, const QString& title, const QString& detail, int spacing,
                            ui::kit::KitLabel** titleLabel) {
    auto* texts = new QVBoxLayout;
    texts->setSpacing(spacing);
    texts->setContentsMargins(0, 0, 0, 0);
    auto* titleText = new ui::kit::KitLabel(title, ui::font(14, QFont::DemiBold), ui::ColourRole::text, owner);
    titleText->setWordWrap(true);
    texts->addWidget(titleText);
    texts->addWidget(ui::kit::wrappingLabel(detail, ui::font(12), ui::ColourRole::secondaryText, owner));
    if (titleLabel) *titleLabel = titleText;
    return texts;
}

}  // namespace

QVBoxLayout* pageColumn(QWidget* page, int spacing) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

PageHeading::PageHeading(const QString& title, const QString& subtitle, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    title_ = new ui::kit::KitLabel(title, trackedFont(31, QFont::DemiBold, -0.8), ui::ColourRole::text, this);
    title_->setWordWrap(true);
    title_->setAccessibleName(title);
    column->addWidget(title_);
    subtitle_ = ui::kit::wrappingLabel(subtitle, ui::font(14), ui::ColourRole::secondaryText, this);
    column->addWidget(subtitle_);
}

namespace {

// Each change of a control's state is told to a screen reader as it happens, shown or not: the welcome's every page
// toggling its controls at each request is a burst a busy screen reader drops as a flood, with the new page's title
// in it. So a control on a page not shown catches up as its page shows.
class BusyFollower : public QObject {
public:
    BusyFollower(QWidget* widget, server::MokuAccount& account) : QObject(widget), widget_(widget), account_(account) {
        follow();
        widget->installEventFilter(this);
        connect(&account, &server::MokuAccount::changed, this, [this] {
            if (widget_->isVisible()) follow();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Show) follow();
        return false;
    }

private:
    void follow() { widget_->setEnabled(!account_.busy()); }

    QWidget* widget_;
    server::MokuAccount& account_;
};

}  // namespace

void disableWhileBusy(QWidget* widget, server::MokuAccount& account) {
    new BusyFollower(widget, account);
}

ui::kit::PrimaryButton* primaryButton(const QString& title, server::MokuAccount& account, QWidget* parent) {
    auto* button = new ui::kit::PrimaryButton(title, ui::kit::PrimaryButton::Look::zibo, parent);
    button->setTrailingSymbol(QStringLiteral("arrow.right"));
    disableWhileBusy(button, account);
    return button;
}

ChoiceRow::ChoiceRow(const QString& title, const QString& detail, const QString& symbol, QWidget* parent)
    : QAbstractButton(parent) {
    installWelcomeAccessibility();
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(15, 15, 15, 15);
    row->setSpacing(14);
    auto* icon = toneSymbol(symbol, 20, ui::ColourRole::highlightText, this);
    icon->setFixedWidth(34);
    row->addWidget(icon);
    row->addLayout(titleAndDetail(this, title, detail, 5, &title_), 1);
    row->addSpacing(8);
    mark_ = toneSymbol(QStringLiteral("circle"), 19, ui::ColourRole::secondaryText, this);
    row->addWidget(mark_);
    // The texts take no clicks, so the whole card is the target.
    for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(title);
    ui::followScheme(*this, [this] { update(); });
}

void ChoiceRow::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    mark_->setSymbol(selected ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"));
    setTone(*mark_, selected ? ui::ColourRole::highlightText : ui::ColourRole::secondaryText);
    update();
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

QString ChoiceRow::title() const {
    return title_->text();
}

QString ChoiceRow::accessibleValue() const {
    return selected_ ? core::localized("Seçili") : core::localized("Seçili değil");
}

void ChoiceRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The plate in the accent, the edge that marks the choice in its ink.
    paintPlate(painter, rect(), 14,
               ui::kit::withOpacity(selected_ ? welcomeAccent() : primaryColour(), selected_ ? 0.065 : 0.02),
               selected_ ? welcomeAccentInk() : ui::kit::withOpacity(primaryColour(), 0.08));
    if (hasFocus()) paintFocusRing(painter, rect(), 14);
}

PillarRow::PillarRow(const QString& title, const QString& detail, const QString& symbol, QWidget* parent)
    : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(14);
    auto* tile = new FieldPlate(nullptr, this);
    tile->setFixedSize(38, 38);
    tile->setLook(11, 0.09, FieldPlate::Border::none);
    auto* tileLayout = new QHBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->addWidget(toneSymbol(symbol, 18, ui::ColourRole::highlightText, tile), 0, Qt::AlignCenter);
    row->addWidget(tile, 0, Qt::AlignTop);
    row->addLayout(titleAndDetail(this, title, detail, 4, nullptr), 1);
    ui::followScheme(*this, [this] { update(); });
}

void PillarRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPlate(painter, rect(), 14, ui::kit::withOpacity(primaryColour(), 0.025),
               ui::kit::withOpacity(primaryColour(), 0.07));
}

FieldPlate::FieldPlate(QWidget* focusSource, QWidget* parent) : QWidget(parent), focusSource_(focusSource) {
    if (focusSource_) focusSource_->installEventFilter(this);
    ui::followScheme(*this, [this] { update(); });
}

bool FieldPlate::highlighted() const {
    return focusSource_ && focusSource_->hasFocus();
}

void FieldPlate::setFlagged(bool flagged) {
    if (flagged_ == flagged) return;
    flagged_ = flagged;
    update();
}

bool FieldPlate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == focusSource_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
    return QWidget::eventFilter(watched, event);
}

void FieldPlate::setLook(double radius, double fillOpacity, Border border) {
    radius_ = radius;
    fillOpacity_ = fillOpacity;
    border_ = border;
    update();
}

void FieldPlate::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor fill = ui::kit::withOpacity(welcomeAccent(), fillOpacity_);
    if (border_ == Border::none) paintPlate(painter, rect(), radius_, fill);
    // A field at fault keeps its error border while it has the keyboard, which the fault has sent there; the
    // border is a little wider then.
    else if (flagged_)
        paintPlate(painter, rect(), radius_, fill, ui::kit::colour(ui::ColourRole::error), highlighted() ? 2 : 1.5);
    else if (highlighted())
        paintPlate(painter, rect(), radius_, fill, welcomeAccentInk(), 1.5);
    else
        paintPlate(painter, rect(), radius_, fill, ui::kit::withOpacity(primaryColour(), 0.08));
}

ProfileField::ProfileField(const QString& title, const QString& placeholder, const QString& symbol, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(
        new ui::kit::KitLabel(title, ui::font(TextStyle::callout, QFont::Medium), ui::ColourRole::text, this));

    field_ = new QLineEdit(this);
    field_->setFrame(false);
    field_->setPlaceholderText(placeholder);
    field_->setAccessibleName(title);
    field_->setObjectName(title);
    field_->setAttribute(Qt::WA_MacShowFocusRect, false);
    // Only the base is the field's own: a style sheet would fix its text and
    // placeholder colours at the scheme it was built in.
    QPalette colours = field_->palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    field_->setPalette(colours);
    plate_ = new FieldPlate(field_, this);
    auto* row = new QHBoxLayout(plate_);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    auto* icon = toneSymbol(symbol, 14, ui::ColourRole::highlightText, plate_);
    icon->setFixedWidth(20);
    row->addWidget(icon);
    row->addWidget(field_, 1);
    plate_->setMinimumHeight(22 + 24);
    column->addWidget(plate_);
    error_ = ui::kit::wrappingLabel(QString(), ui::font(TextStyle::caption), ui::ColourRole::error, this);
    error_->setVisible(false);
    column->addWidget(error_);
}

void ProfileField::setError(const QString& text) {
    error_->setText(text);
    error_->setVisible(!text.isEmpty());
    plate_->setFlagged(!text.isEmpty());
    // Heard with the field as the keyboard reaches it.
    field_->setAccessibleDescription(text);
}

}  // namespace tavlo::onboarding::welcome
