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

Appearance& appearance() {
    return installed ? *installed : standaloneAppearance();
}

void useAppearance(Appearance* appearance) {
    installed = appearance;
}

ColorScheme currentScheme() {
    return appearance().scheme();
}

QColor colour(ColourRole role) {
    return roleColour(role, currentScheme());
}

namespace SettingsTheme {
QColor contrast() {
    return colour(ColourRole::contrast);
}
QColor text() {
    return colour(ColourRole::text);
}
QColor lavender() {
    return colour(ColourRole::accent);
}
QColor accentText() {
    return colour(ColourRole::accentText);
}
QColor ink() {
    return colour(ColourRole::accentInk);
}
QColor base() {
    return colour(ColourRole::base);
}
QColor sidebar() {
    return colour(ColourRole::sidebar);
}
QColor card() {
    return colour(ColourRole::card);
}
QColor stroke() {
    return colour(ColourRole::stroke);
}
QColor hairline() {
    return colour(ColourRole::hairline);
}
QColor secondary() {
    return colour(ColourRole::secondaryText);
}
QColor tertiary() {
    return colour(ColourRole::tertiaryText);
}
QColor faintSecondary() {
    return colour(ColourRole::faintSecondaryText);
}
}  // namespace SettingsTheme

namespace ZiboUI {
QColor accent() {
    return colors::accent();
}
QColor accentText() {
    return colour(ColourRole::accentText);
}
}  // namespace ZiboUI

}  // namespace tavlo::ui::kit
