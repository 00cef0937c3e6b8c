#pragma once

#include <QAccessible>

class QWidget;

namespace tavlo::ui {

// Tells assistive technology that the states of `widget` named in `changed` changed; its accessible interface says
// what they are now. A screen reader keeps the states it was last told, so a state never told stays as it was: an
// opened section heard as "collapsed", a field heard as "read only" once it is editable again. Qt's own event is sent;
// Qt's AT-SPI bridge passes some states over (expanded, collapsed, read-only, editable), and for those the bridge's
// state signal is sent on the bridge's own connection as Qt sends it for the checked state.
void tellStatesChanged(QWidget& widget, QAccessible::State changed);

// Tells assistive technology that `window` was activated, with its title, as Qt's bridge tells it only when the
// window system activates the window: a screen reader presents the window before the control that holds the keys.
void tellWindowActivated(QWidget& window);

}  // namespace tavlo::ui
