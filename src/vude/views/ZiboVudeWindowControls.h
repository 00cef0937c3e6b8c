#pragma once

class QWidget;

namespace tavlo::vude::views {

// The window manager draws X11 title bars its own way, so the vude's ordinary
// windows draw their own: a frameless window gets a 28-pixel bar, showing its
// title unless that is hidden, that, dragged, moves the window (`DragToMove`),
// and at its right end one "xmark" close button, which closes (hides) the
// window. Bands along its edges resize it (`ResizeEdges`), down to its minimum
// size. Call before the window is first shown.
class ZiboVudeWindowControls {
public:
    // Where the window's content begins: below the bar (a vertical box layout
    // gets the bar on top), or under it, the content reaching to the window's
    // top edge and keeping the bar's height clear itself; the window is then
    // as small as its content allows.
    enum class Content { belowBar, underBar };
    // Whether the bar shows the window's title; a hidden one still names the
    // window to the window manager and assistive technology.
    enum class Title { shown, hidden };

    virtual ~ZiboVudeWindowControls() = default;
    virtual void install(QWidget* window, Content content, Title title);
};

}  // namespace tavlo::vude::views
