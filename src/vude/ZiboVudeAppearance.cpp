#include "vude/ZiboVudeAppearance.h"

#include "core/Preferences.h"
#include "platform/DesktopSettings.h"

namespace tavlo::vude {

const QString ZiboVudeAppearance::key = QStringLiteral("mokuVude.appearance");

ZiboVudeAppearance::ZiboVudeAppearance(core::Preferences& preferences, platform::DesktopSettings& desktop,
                                       Painter paint, QObject* parent)
    : QObject(parent), preferences_(preferences), desktop_(desktop), paint_(std::move(paint)), lastScheme_(scheme()) {
    connect(&preferences_, &core::Preferences::changed, this, [this](const QString& changed) {
        if (changed == key) noteScheme();
    });
    connect(&desktop_, &platform::DesktopSettings::colorSchemeChanged, this, [this] {
        noteScheme();
        if (!appearance()) apply();
    });
    connect(&desktop_, &platform::DesktopSettings::animationsEnabledChanged, this,
            &ZiboVudeAppearance::reduceMotionChanged);
}

std::optional<ColorScheme> ZiboVudeAppearance::appearance() const {
    const QString chosen = preferences_.string(key).value_or(QString());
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
    static const QColor color = QColor::fromRgbF(221 / 255.0f, 244 / 255.0f, 139 / 255.0f);
    return color;
}

QColor ZiboVudeAppearance::accentInk() {
    static const QColor color = QColor::fromRgbF(0.12f, 0.16f, 0.05f);
    return color;
}

QColor ZiboVudeAppearance::accentText(ColorScheme scheme) {
    if (scheme == ColorScheme::dark) return accent();
    static const QColor shade = QColor::fromHsvF(accent().hsvHueF(), 0.75f, 0.40f);
    return shade;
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
