#pragma once

#include <QPointF>
#include <QRect>

namespace tavlo::platform {

enum class PointerButton { Left, Right };

// What came of a click inside an area on screen.
enum class AreaClick {
    Clicked,
    // The pointer did not get inside the area (a place off the screen), or
    // what lies there is no program's window (the bare desktop, a window
    // manager's title bar); nothing was pressed.
    Unreachable,
    // The pointer got there, but another window lies over the place and would
    // have taken the click, whichever program shows it; nothing was pressed.
    Covered,
};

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
    // and clicks as click() does only once the pointer is inside it and the
    // window that would take the click is `window` (a top-level window as the
    // desktop's window list names it).
    virtual AreaClick clickInside(const QRect& area, quint32 window, PointerButton button, int count) = 0;
    // Moves the pointer as clickInside() does and tells what a click there
    // would come to, pressing nothing; then puts the pointer back where it was.
    virtual AreaClick reach(const QRect& area, quint32 window) = 0;
    // Moves the pointer as clickInside() does and turns the wheel there as scroll() does, only once the window that
    // would take it is `window`; the pointer stays there.
    virtual AreaClick scrollInside(const QRect& area, quint32 window, int pixels) = 0;
    virtual void move(QPointF to) = 0;
    // Turns the wheel under the pointer by about `pixels`: positive scrolls up
    // (towards the top of the content), negative down, zero not at all.
    virtual void scroll(int pixels) = 0;
};

}  // namespace tavlo::platform
