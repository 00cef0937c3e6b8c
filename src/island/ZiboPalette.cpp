#include "island/ZiboPalette.h"

namespace tavlo::island {

const QColor& ZiboPalette::body() {
    static const QColor colour(221, 244, 139);
    return colour;
}

const QColor& ZiboPalette::ink() {
    static const QColor colour(29, 27, 44);
    return colour;
}

const QColor& ZiboPalette::blush() {
    static const QColor colour(255, 143, 163);
    return colour;
}

}  // namespace tavlo::island
