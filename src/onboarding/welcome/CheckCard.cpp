#include "onboarding/welcome/CheckCard.h"

#include <QHBoxLayout>
#include <QPainter>

#include "onboarding/welcome/WelcomeLook.h"
#include "ui/SchemeFollowing.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::onboarding::welcome {

CheckCard::CheckCard(const QString& symbol, const QString& title, QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(title);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(13, 13, 13, 13);
    row->setSpacing(12);
    // A square box: each card is a choice of its own, not one of a group.
    box_ = toneSymbol(QStringLiteral("square"), 16, ui::ColourRole::secondaryText, this);
    row->addWidget(box_);
    auto* icon = toneSymbol(symbol, 16, ui::ColourRole::highlightText, this);
    icon->setFixedWidth(24);
    row->addWidget(icon);
    title_ = new ui::kit::KitLabel(title, ui::font(TextStyle::callout, QFont::Medium), ui::ColourRole::text, this);
    row->addWidget(title_, 1);
    for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        box_->setSymbol(on ? QStringLiteral("checkmark.square") : QStringLiteral("square"));
        setTone(*box_, on ? ui::ColourRole::highlightText : ui::ColourRole::secondaryText);
        update();
    });
    ui::followScheme(*this, [this] { update(); });
}

void CheckCard::setTintsWhenChecked(bool tints) {
    tints_ = tints;
    update();
}

QString CheckCard::title() const {
    return title_->text();
}

QSize CheckCard::sizeHint() const {
    return layout()->sizeHint();
}

void CheckCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool tinted = tints_ && isChecked();
    paintPlate(painter, rect(), 11,
               tinted ? ui::kit::withOpacity(welcomeAccent(), 0.09) : ui::kit::withOpacity(primaryColour(), 0.035));
    if (hasFocus()) paintFocusRing(painter, rect(), 11);
}

}  // namespace tavlo::onboarding::welcome
