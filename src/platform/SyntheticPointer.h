#pragma once

#include <QPointF>
#include <QRect>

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
    // Moves the pointer to the centre of `area`, which is in the screen's
    // device pixels (the unit other programs' accessibility places come in),
    // and clicks as click() does only once the pointer is inside it; false,
    // and no click, when the pointer did not get there (a place off the screen).
    virtual bool clickInside(const QRect& area, PointerButton button, int count) = 0;
    virtual void move(QPointF to) = 0;
    // Turns the wheel under the pointer by about `pixels`: positive scrolls up
    // (towards the top of the content), negative down, zero not at all.
    virtual void scroll(int pixels) = 0;
};

}  // namespace tavlo::platform
