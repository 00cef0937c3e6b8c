#pragma once

#include <QPoint>

namespace tavlo::platform {

// Synthetic mouse input at global desktop coordinates, to whatever lies
// under the pointer. It checks nothing: its callers do. Any thread may call.
class SyntheticPointer {
public:
    virtual ~SyntheticPointer() = default;
    virtual void move(QPoint point) = 0;
    // `count` left clicks in a row at the point (2 is a double click).
    virtual void click(QPoint point, int count) = 0;
    // Turns the wheel under the pointer by about `pixels`; positive scrolls up.
    virtual void scroll(int pixels) = 0;
};

}  // namespace tavlo::platform
