#include "app/VudeSurfaceAppearance.h"

#include "vude/ZiboVudeAppearance.h"

namespace tavlo::app {

VudeSurfaceAppearance::VudeSurfaceAppearance(const vude::ZiboVudeAppearance& appearance, QObject* parent)
    : SurfaceAppearance(parent), appearance_(appearance) {
    connect(&appearance_, &vude::ZiboVudeAppearance::schemeChanged, this, &SurfaceAppearance::changed);
    connect(&appearance_, &vude::ZiboVudeAppearance::reduceMotionChanged, this, &SurfaceAppearance::changed);
}

bool VudeSurfaceAppearance::dark() const {
    return appearance_.scheme() == vude::ColorScheme::dark;
}

bool VudeSurfaceAppearance::reducesMotion() const {
    return appearance_.reduceMotion();
}

}  // namespace tavlo::app
