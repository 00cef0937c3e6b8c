#pragma once

#include <QPointF>

namespace tavlo::platform {

enum class PointerButton { Left, Right };

// Synthetic pointer input, in Qt's logical global coordinates. It checks no
// permission and asks nothing: its callers do. Any thread; calls are serialised.
class SyntheticPointer {
public:
    virtual ~SyntheticPointer() = default;

    // Moves the pointer there and presses and releases the button `count`
    // times in a row, so the second press counts as a double click.
    virtual void click(QPointF at, PointerButton button, int count) = 0;
    virtual void move(QPointF to) = 0;
    // Turns the wheel under the pointer by about `pixels`: positive scrolls up
    // (towards the top of the content), negative down, zero not at all.
    virtual void scroll(int pixels) = 0;
};

}  // namespace tavlo::platform
