#pragma once

#include <QPainterPath>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <utility>

#include "vude/views/VudeEdge.h"

namespace tavlo::platform {
class CompositingWatch;
class EscapeKey;
class PointerWatch;
}  // namespace tavlo::platform

namespace tavlo::ui::kit {
class WindowOutline;
}

namespace tavlo::vude::views {

// A popover of the vude: a frameless tool window beside its anchor, with an
// arrow on the edge facing the vude. It is shown without activation, so the
// application the user works in keeps the keyboard until the popover is
// clicked into; opened while the strip has the keyboard, it takes it on and
// hands it back as it closes. F6 or Ctrl+Tab hands the keyboard from the
// popover to the strip's buttons, as between a dock and what it opened. It never grabs pointer or keyboard, so a drag
// hovering over the vude goes on. Escape, or a press outside it and outside the `ignored` window (the strip, which
// handles its own presses), dismisses it, as another window of the program becoming active does. Without a compositing
// manager it is cut to its outline and painted opaque.
class VudePopover : public QWidget {
    Q_OBJECT
public:
    static constexpr int arrowDepth = 9;
    static constexpr int radius = 12;

    // What becomes of a content once the popover closes or shows another: dropped, or kept hidden in the popover
    // for the next time it is presented. A kept view keeps its palette, so what the style caches under that
    // palette is found again rather than cached anew at each opening. One content at a time is kept.
    enum class ContentLife { dropped, kept };

    VudePopover(platform::PointerWatch& pointer, platform::EscapeKey& escape, platform::CompositingWatch& compositing,
                QWidget* ignored);

    // Shows `content` (taking it over, and setting the previous one aside as its life says) beside `anchor`, in
    // global coordinates. The popover takes its content's size, at most the room beside `anchor`, and is placed
    // again whenever that size changes.
    void present(QWidget* content, const QRect& anchor, VudeEdge edge, ContentLife life = ContentLife::dropped);
    QWidget* content() const { return content_; }
    VudeEdge edge() const { return edge_; }
    QRect anchor() const { return anchor_; }
    // The largest content that fits, with the arrow, on the screen of `anchor` on the popover's side of it.
    static QSize room(const QRect& anchor, VudeEdge edge);
    // Where the arrow's tip is drawn, in the popover's own coordinates.
    QPointF arrowTip() const;
    // Takes the keyboard from whichever window has it, as a popover opened by a key press does. Closed while it
    // still has the keyboard (Escape, or the key again), it calls `giveBack` to return it there; a press outside
    // leaves the keyboard where the press put it.
    void takeKeyboard(std::function<void()> giveBack);
    // Takes the keyboard from the strip, to hand it back there as it closes.
    void takeKeyboardFromStrip();
    // The way back to the window the keyboard was taken from, handed to whoever takes the keyboard on; none after.
    std::function<void()> handOverWayBack() { return std::exchange(giveKeyboardBack_, nullptr); }
    // Hides without announcing it.
    void dismissQuietly();

signals:
    // Escape, a press outside or another window of the program taking the keyboard closed the popover.
    void dismissed();
    // The keyboard goes to the strip: F6 or Ctrl+Tab asked for it, or the popover closed with the keyboard it had
    // taken from the strip.
    void keyboardToStrip();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    // Points the arrow at the anchor from where the popover stands now.
    void aimArrow();
    void dismiss();
    // Puts the keyboard straight on the popover, as the strip's panel takes it; false when the popover belongs to
    // no panel, or is not on the screen yet.
    bool focusFromPanel();
    // Hides, and gives the keyboard back when the popover `hadKeyboard`.
    void closeHandingBack(bool hadKeyboard);
    // Whether `window` is the popover's own, or the strip's: its becoming active leaves the popover open.
    bool belongsHere(const QWindow& window) const;
    // Drops the content shown, or hides it when it is the kept one.
    void setContentAside();
    QMargins arrowMargins() const;
    QRectF body() const;
    // The rounded body with its arrow.
    QPainterPath outline() const;

    ui::kit::WindowOutline* shape_;
    QPointer<QWidget> content_;
    QPointer<QWidget> kept_;
    // The kept content's maximum size of its own, before the room beside an anchor bounded it.
    QSize keptMaximum_;
    QPointer<QWidget> ignored_;
    std::function<void()> giveKeyboardBack_;
    // The keyboard came from the strip and goes back there as the popover closes.
    bool keyboardFromStrip_ = false;
    // Closed with the keyboard it took from the strip, it stays until the strip has the keyboard again.
    bool closingToStrip_ = false;
    // Taking the keyboard from the strip while not yet on the screen: it takes it once shown.
    bool focusOnceShown_ = false;
    // Asked the window manager for the keyboard, which has not come yet.
    bool askingForKeys_ = false;
    QRect anchor_;
    // Where the strip stood when the anchor was taken.
    QPoint stripAt_;
    VudeEdge edge_ = VudeEdge::bottom;
    // The arrow's middle along its edge, in the popover's own coordinates.
    double arrowAlong_ = 0;
};

}  // namespace tavlo::vude::views
