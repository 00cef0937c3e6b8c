#include "drawer/ZiboWindowStyle.h"

#include <algorithm>

#include "core/Localization.h"
#include "ui/Colors.h"

namespace tavlo::drawer {
namespace {

// The desktop's text colour in each scheme, which stands for the primary colour.
QColor primaryColor(ColorScheme scheme) {
    return ui::colors::ink(scheme == ColorScheme::dark);
}

}  // namespace

double ZiboWindowStyle::surfaceOpacity(double opacity, bool reduceTransparency, double emphasis) {
    if (reduceTransparency) return 1.0;
    return std::min(std::max(opacity * emphasis, 0.18), 0.88);
}

double ZiboWindowStyle::glassOpacity(double opacity, bool reduceTransparency) {
    if (reduceTransparency) return 1.0;
    return std::min(std::max(opacity * 0.62 + 0.43, 0.56), 0.9);
}

QColor ZiboWindowStyle::edgeColor(ColorScheme scheme, bool reduceTransparency) {
    if (reduceTransparency) return ui::colors::withOpacity(primaryColor(scheme), 0.08);
    return ui::colors::ink(true, scheme == ColorScheme::dark ? 0.14 : 0.66);
}

QString ZiboWindowStyle::label(double opacity) {
    if (opacity < 0.32) return core::localized("Yüksek");
    if (opacity < 0.5) return core::localized("Dengeli");
    return core::localized("Düşük");
}

QColor ZiboWindowStyle::floatingShadow(ColorScheme scheme) {
    // The desktop palette has no purple; this is the system purple of the design.
    return ui::colors::withOpacity(ui::colors::purple(), scheme == ColorScheme::dark ? 0.12 : 0.07);
}

}  // namespace tavlo::drawer
