#pragma once

#include <QColor>

namespace tavlo::island {

// The character's colours, in sRGB.
struct ZiboPalette {
    static const QColor& body();
    static const QColor& ink();
    static const QColor& blush();
};

}  // namespace tavlo::island
