#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>

class QWidget;

namespace tavlo::ui {

// A widget that paints several controls itself (the vude strip's buttons, a
// list's rows) and lets the keyboard and assistive technology reach each of
// them: the widget holds the focus while one part is the focused one, and
// assistive technology sees every part as a child element of the widget,
// named, with its role, its place and the action a click does.
class DrawnParts {
public:
    virtual ~DrawnParts() = default;

    // What the whole is to assistive technology: a tool bar, a list.
    virtual QAccessible::Role wholeRole() const = 0;
    virtual int partCount() const = 0;
    virtual QString partName(int part) const = 0;
    virtual QAccessible::Role partRole(int part) const = 0;
    // Where the part stands, in the widget's own coordinates.
    virtual QRect partRect(int part) const = 0;
    // The part the keyboard is on; -1 while none is.
    virtual int focusedPart() const = 0;
    // What a click on the part does.
    virtual void pressPart(int part) = 0;
};

// Makes assistive technology read `widget`, which is also DrawnParts, through
// its parts. Called at the end of its constructor: an element asked for while
// it was being made took it for its base class.
void hearDrawnParts(QWidget& widget);

// Tells assistive technology the keyboard has come to `part` of `widget`, which has the focus.
void tellPartFocused(QWidget& widget, int part);

// The DrawnParts of `widget`, if it is one.
DrawnParts* drawnParts(QWidget& widget);

}  // namespace tavlo::ui
