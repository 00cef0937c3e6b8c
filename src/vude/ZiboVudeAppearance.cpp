#include "vude/ZiboVudeAppearance.h"

#include "core/Preferences.h"
#include "platform/DesktopSettings.h"
#include "ui/Colors.h"

namespace tavlo::vude {

const core::PreferenceKey<QString> ZiboVudeAppearance::key{QStringLiteral("mokuVude.appearance"),
                                                           QStringLiteral("system")};

ZiboVudeAppearance::ZiboVudeAppearance(core::Preferences& preferences, platform::DesktopSettings& desktop,
                                       Painter paint, QObject* parent)
    : ui::Appearance(parent),
      preferences_(preferences),
      desktop_(desktop),
      paint_(std::move(paint)),
      lastScheme_(scheme()) {
    connect(&preferences_, &core::Preferences::changed, this, [this](const QString& changed) {
        if (changed == key.name) noteScheme();
    });
    connect(&desktop_, &platform::DesktopSettings::colorSchemeChanged, this, [this] {
        noteScheme();
        if (!appearance()) apply();
    });
    connect(&desktop_, &platform::DesktopSettings::animationsEnabledChanged, this,
            &ZiboVudeAppearance::reduceMotionChanged);
}

std::optional<ColorScheme> ZiboVudeAppearance::appearance() const {
    const QString chosen = key.read(preferences_);
    if (chosen == QLatin1String("light")) return ColorScheme::light;
    if (chosen == QLatin1String("dark")) return ColorScheme::dark;
    return std::nullopt;
}

std::optional<ColorScheme> ZiboVudeAppearance::paintedScheme() const {
    if (const auto chosen = appearance()) return chosen;
    switch (desktop_.colorScheme()) {
        case platform::ColorSchemePreference::dark:
            return ColorScheme::dark;
        case platform::ColorSchemePreference::light:
            return ColorScheme::light;
        case platform::ColorSchemePreference::none:
            break;
    }
    return std::nullopt;
}

ColorScheme ZiboVudeAppearance::scheme() const {
    return paintedScheme().value_or(ColorScheme::light);
}

bool ZiboVudeAppearance::reduceMotion() const {
    return !desktop_.animationsEnabled();
}

QColor ZiboVudeAppearance::accent() {
    return ui::colors::accent();
}

QColor ZiboVudeAppearance::accentInk() {
    return ui::colors::accentInk();
}

QColor ZiboVudeAppearance::accentText(ColorScheme scheme) {
    return ui::colors::accentText(scheme == ColorScheme::dark);
}

QColor ZiboVudeAppearance::accentText() const {
    return accentText(scheme());
}

void ZiboVudeAppearance::apply() {
    const std::optional<ColorScheme> target = paintedScheme();
    if (painted_ && *painted_ == target) return;
    painted_ = target;
    paint_(target);
}

void ZiboVudeAppearance::noteScheme() {
    const ColorScheme now = scheme();
    if (now == lastScheme_) return;
    lastScheme_ = now;
    emit schemeChanged();
}

}  // namespace tavlo::vude
