#include "settings/kit/SettingsTheme.h"

#include <QPalette>

#include "core/Preferences.h"
#include "platform/memory/MemoryDesktopSettings.h"
#include "ui/Colors.h"
#include "vude/ZiboVudeAppearance.h"

namespace tavlo::settings::kit {
namespace {

vude::ZiboVudeAppearance* installed = nullptr;

// Kit views built without the program's appearance (a view under test, say)
// follow the stored choice over a desktop that states no wish, and paint
// nothing on the application.
vude::ZiboVudeAppearance& standaloneAppearance() {
    static platform::MemoryDesktopSettings noWish;
    static vude::ZiboVudeAppearance appearance(core::Preferences::shared(), noWish,
                                               [](std::optional<vude::ColorScheme>) {});
    return appearance;
}

}  // namespace

QColor tint(Tint tint) {
    switch (tint) {
        case Tint::blue:
            return ui::colors::blue();
        case Tint::green:
            return ui::colors::green();
        case Tint::orange:
            return ui::colors::orange();
        case Tint::red:
            return ui::colors::red();
        case Tint::gray:
            return ui::colors::gray();
        case Tint::purple:
            return ui::colors::purple();
        case Tint::indigo:
            return ui::colors::indigo();
        case Tint::yellow:
            return ui::colors::yellow();
    }
    return ui::colors::gray();
}

QColor themeColour(ThemeColour colour, vude::ColorScheme scheme) {
    const bool dark = scheme == vude::ColorScheme::dark;
    const QColor contrast = ui::colors::ink(dark);
    switch (colour) {
        case ThemeColour::contrast:
            return contrast;
        case ThemeColour::text:
            return vude::fusionPalette(scheme).color(QPalette::WindowText);
        case ThemeColour::lavender:
            return vude::ZiboVudeAppearance::accent();
        case ThemeColour::accentText:
            return vude::ZiboVudeAppearance::accentText(scheme);
        case ThemeColour::ink:
            return vude::ZiboVudeAppearance::accentInk();
        case ThemeColour::base:
            return vude::fusionPalette(scheme).color(QPalette::Window);
        case ThemeColour::sidebar:
            return ui::colors::sidebar(dark);
        case ThemeColour::card:
            return withOpacity(contrast, 0.045);
        case ThemeColour::stroke:
            return withOpacity(contrast, 0.07);
        case ThemeColour::hairline:
            return withOpacity(contrast, 0.06);
    }
    return contrast;
}

vude::ZiboVudeAppearance& appearance() {
    return installed ? *installed : standaloneAppearance();
}

void useAppearance(vude::ZiboVudeAppearance* appearance) {
    installed = appearance;
}

vude::ColorScheme currentScheme() {
    return appearance().scheme();
}

namespace SettingsTheme {
QColor contrast() {
    return themeColour(ThemeColour::contrast, currentScheme());
}
QColor text() {
    return themeColour(ThemeColour::text, currentScheme());
}
QColor lavender() {
    return themeColour(ThemeColour::lavender, currentScheme());
}
QColor accentText() {
    return themeColour(ThemeColour::accentText, currentScheme());
}
QColor ink() {
    return themeColour(ThemeColour::ink, currentScheme());
}
QColor base() {
    return themeColour(ThemeColour::base, currentScheme());
}
QColor sidebar() {
    return themeColour(ThemeColour::sidebar, currentScheme());
}
QColor card() {
    return themeColour(ThemeColour::card, currentScheme());
}
QColor stroke() {
    return themeColour(ThemeColour::stroke, currentScheme());
}
QColor hairline() {
    return themeColour(ThemeColour::hairline, currentScheme());
}
QColor secondary() {
    return withOpacity(text(), 0.55);
}
QColor tertiary() {
    return withOpacity(text(), 0.3);
}
QColor faintSecondary() {
    return withOpacity(secondary(), 0.35);
}
}  // namespace SettingsTheme

namespace ZiboUI {
QColor accent() {
    return vude::ZiboVudeAppearance::accent();
}
QColor accentText() {
    return appearance().accentText();
}
}  // namespace ZiboUI

}  // namespace tavlo::settings::kit
