#include "ui/kit/SettingsTheme.h"

#include <QPalette>

#include "ui/Colors.h"
#include "ui/MemoryAppearance.h"
#include "ui/SchemePalette.h"

namespace tavlo::ui::kit {
namespace {

Appearance* installed = nullptr;

// What kit views built without the program's appearance (a view under test,
// say) paint by: the scheme of a desktop that states no wish.
Appearance& standaloneAppearance() {
    static MemoryAppearance appearance;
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

QColor themeColour(ThemeColour colour, ColorScheme scheme) {
    const bool dark = scheme == ColorScheme::dark;
    const QColor contrast = ui::colors::ink(dark);
    switch (colour) {
        case ThemeColour::contrast:
            return contrast;
        case ThemeColour::text:
            return ui::fusionPalette(scheme).color(QPalette::WindowText);
        case ThemeColour::lavender:
            return colors::accent();
        case ThemeColour::accentText:
            return colors::accentText(dark);
        case ThemeColour::ink:
            return colors::accentInk();
        case ThemeColour::base:
            return ui::fusionPalette(scheme).color(QPalette::Window);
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

Appearance& appearance() {
    return installed ? *installed : standaloneAppearance();
}

void useAppearance(Appearance* appearance) {
    installed = appearance;
}

ColorScheme currentScheme() {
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
    return withOpacity(text(), colors::kSecondaryStrength);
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
    return colors::accent();
}
QColor accentText() {
    return colors::accentText(currentScheme() == ColorScheme::dark);
}
}  // namespace ZiboUI

}  // namespace tavlo::ui::kit
