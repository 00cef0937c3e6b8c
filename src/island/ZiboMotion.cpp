#include "island/ZiboMotion.h"

#include <cmath>
#include <numbers>

namespace tavlo::island::ZiboMotion {

namespace {

constexpr double pi = std::numbers::pi;

MokuMotionFrame idleBob(double time) {
    return {.lift = 2.5 * std::sin(2.1 * time)};
}

MokuMotionFrame hop(double elapsed) {
    const double phase = std::fmod(elapsed, 0.9) / 0.9;
    const double air = phase < 0.5 ? std::sin(2 * pi * phase) : 0;
    const double squash = phase >= 0.5 && phase < 0.75 ? 0.08 * std::sin(4 * pi * (phase - 0.5)) : 0;
    return {.lift = 7 * air, .stretch = 1 + 0.05 * air - squash};
}

MokuMotionFrame jumpAndWobble(double elapsed) {
    if (elapsed < 0.3) {
        const double air = std::sin(pi * elapsed / 0.3);
        return {.lift = 6 * air, .stretch = 1 + 0.05 * air};
    }
    if (elapsed < 0.7) return {.tilt = 10 * (0.7 - elapsed) * std::sin(40 * (elapsed - 0.3))};
    return {};
}

}  // namespace

std::pair<ZiboExpression, MokuMotionFrame> frame(ZiboExpression expression, double time, double elapsed) {
    switch (expression) {
        case ZiboExpression::neutral: {
            const bool blinking = std::fmod(time, 4.2) < 0.14;
            return {blinking ? ZiboExpression::blink : ZiboExpression::neutral, idleBob(time)};
        }
        case ZiboExpression::blink:
        case ZiboExpression::wink:
            return {expression, idleBob(time)};
        case ZiboExpression::talk:
            return {expression,
                    {.lift = 1.2 * std::sin(5.2 * time), .mouth = 0.3 + 0.7 * std::abs(std::sin(8.5 * time))}};
        case ZiboExpression::unsure:
            return {expression, {.tilt = 5 * std::sin(2.6 * time)}};
        case ZiboExpression::happy:
            return {expression, hop(elapsed)};
        case ZiboExpression::surprised:
            return {expression, jumpAndWobble(elapsed)};
    }
    return {expression, {}};
}

}  // namespace tavlo::island::ZiboMotion
