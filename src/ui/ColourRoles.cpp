#include "ui/ColourRoles.h"

#include <QPalette>

#include "ui/Colors.h"
#include "ui/SchemePalette.h"

namespace tavlo::ui {

QColor roleColour(ColourRole role, ColorScheme scheme) {
    const bool dark = scheme == ColorScheme::dark;
    const QColor text = fusionPalette(scheme).color(QPalette::WindowText);
    const QColor contrast = colors::ink(dark);
    switch (role) {
        case ColourRole::text:
            return text;
        case ColourRole::secondaryText:
            return colors::withOpacity(text, colors::kSecondaryStrength);
        case ColourRole::tertiaryText:
            return colors::withOpacity(text, 0.3);
        case ColourRole::faintSecondaryText:
            return colors::withOpacity(roleColour(ColourRole::secondaryText, scheme), 0.35);
        case ColourRole::contrast:
            return contrast;
        case ColourRole::error:
            return dark ? QColor(255, 126, 116) : QColor(170, 20, 20);
        case ColourRole::warning:
            return dark ? QColor(255, 179, 64) : QColor(135, 75, 0);
        case ColourRole::success:
            return dark ? QColor(80, 220, 120) : QColor(0, 104, 38);
        case ColourRole::accent:
            return colors::accent();
        case ColourRole::accentText:
            return colors::accentText(dark);
        case ColourRole::accentInk:
            return colors::accentInk();
        case ColourRole::highlightText:
            return dark ? colors::lavender() : colors::accentText(dark);
        case ColourRole::base:
            return fusionPalette(scheme).color(QPalette::Window);
        case ColourRole::sidebar:
            return colors::sidebar(dark);
        case ColourRole::card:
            return colors::withOpacity(contrast, 0.045);
        case ColourRole::stroke:
            return colors::withOpacity(contrast, 0.07);
        case ColourRole::hairline:
            return colors::withOpacity(contrast, 0.06);
        case ColourRole::blue:
            return colors::blue();
        case ColourRole::green:
            return colors::green();
        case ColourRole::orange:
            return colors::orange();
        case ColourRole::red:
            return colors::red();
        case ColourRole::gray:
            return colors::gray();
        case ColourRole::purple:
            return colors::purple();
        case ColourRole::indigo:
            return colors::indigo();
        case ColourRole::yellow:
            return colors::yellow();
        case ColourRole::paletteAccent:
        case ColourRole::paletteSecondaryText:
            return roleColour(role, fusionPalette(scheme));
    }
    return text;
}

bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightnessF() < palette.color(QPalette::WindowText).lightnessF();
}

QColor roleColour(ColourRole role, const QPalette& palette) {
    if (role == ColourRole::paletteAccent) return palette.color(QPalette::Highlight);
    if (role == ColourRole::paletteSecondaryText) return palette.color(QPalette::PlaceholderText);
    return roleColour(role, isDark(palette) ? ColorScheme::dark : ColorScheme::light);
}

}  // namespace tavlo::ui
