#pragma once

#include <utility>

#include "island/ZiboExpression.h"

namespace tavlo::island {

// A pose of the character. The rest pose is the default value.
struct MokuMotionFrame {
    // Degrees about the character's bottom point; positive turns clockwise.
    double tilt = 0;
    // Upward offset in units of the drawing rectangle's height / 104.
    double lift = 0;
    // Vertical scale about the bottom point; the horizontal scale is 2 - stretch.
    double stretch = 1;
    // Opening of the talking mouth, 0 (almost closed) to 1; other faces ignore it.
    double mouth = 1;

    bool operator==(const MokuMotionFrame&) const = default;
};

namespace ZiboMotion {

// The face to draw and its pose at `time` (an absolute clock in seconds),
// `elapsed` seconds after the expression began: an idle bob with a blink every
// 4.2 s, a talking mouth, an unsure sway, happy hops and a surprised jump.
std::pair<ZiboExpression, MokuMotionFrame> frame(ZiboExpression expression, double time, double elapsed);

}  // namespace ZiboMotion
}  // namespace tavlo::island
