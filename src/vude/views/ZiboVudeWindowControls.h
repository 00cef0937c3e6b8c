#pragma once

class QWidget;

namespace tavlo::vude::views {

// The window manager draws X11 title bars its own way, so the vude's ordinary
// windows draw their own: a frameless window gets a 28-pixel bar with its
// title that moves the window through the window manager
// (`startSystemMove`), and at its right end one "xmark" close button, which
// closes (hides) the window. Call before the window is first shown; the
// window's layout, when it is a vertical box, gets the bar on top.
class ZiboVudeWindowControls {
public:
    virtual ~ZiboVudeWindowControls() = default;
    virtual void install(QWidget* window);
};

}  // namespace tavlo::vude::views
