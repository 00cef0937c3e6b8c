#include "ui/kit/KitLabel.h"

#include "core/ZiboLanguage.h"
#include "ui/SchemeFollowing.h"
#include "ui/Typography.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::ui::kit {
KitLabel::KitLabel(const QString& text, const QFont& font, ColourRole tone, QWidget* parent)
    : FitsWidth<QLabel>(text, parent), tone_(tone) {
    setTextFormat(Qt::PlainText);
    setFont(font);
    // Inside a button a label would take the button's text role and so lose its tone.
    setForegroundRole(QPalette::WindowText);
    followScheme(*this, appearance(), [this] { follow(); });
}

void KitLabel::setTone(ColourRole tone) {
    tone_ = tone;
    follow();
}

void KitLabel::follow() {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colour(tone_));
    setPalette(colours);
}

KitLabel* wrappingLabel(const QString& text, const QFont& font, ColourRole tone, QWidget* parent) {
    auto* label = new KitLabel(text, font, tone, parent);
    label->setWordWrap(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    return label;
}

KitLabel* captionLabel(const QString& text, double points, double tracking, ColourRole tone, QWidget* parent) {
    QFont font = ui::font(points, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return new KitLabel(core::ZiboLanguage::locale().toUpper(text), font, tone, parent);
}

KitLabel* headingLabel(const QString& text, QWidget* parent) {
    auto* heading = captionLabel(text, 11, 0.4, ColourRole::secondaryText, parent);
    heading->setContentsMargins(4, 0, 0, 0);
    return heading;
}

}  // namespace tavlo::ui::kit
