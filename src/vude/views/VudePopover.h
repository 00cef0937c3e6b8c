#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include "vude/views/VudeEdge.h"

namespace tavlo::platform {
class EscapeKey;
class PointerWatch;
}  // namespace tavlo::platform

namespace tavlo::vude::views {

// A popover of the vude: a frameless tool window beside its anchor, with an
// arrow on the edge facing the vude. It is shown without activation, so the
// application the user works in keeps the keyboard until the popover is
// clicked into, and it never grabs pointer or keyboard, so a drag hovering
// over the vude goes on. Escape, or a press outside it and outside the
// `ignored` window (the strip, which handles its own presses), dismisses it.
class VudePopover : public QWidget {
    Q_OBJECT
public:
    static constexpr int arrowDepth = 9;
    static constexpr int radius = 12;

    VudePopover(platform::PointerWatch& pointer, platform::EscapeKey& escape, QWidget* ignored);

    // Shows `content` (taking it over, and dropping the previous one) beside `anchor`, in global coordinates.
    void present(QWidget* content, const QRect& anchor, VudeEdge edge);
    QWidget* content() const { return content_; }
    VudeEdge edge() const { return edge_; }
    // Hides without announcing it.
    void dismissQuietly();

signals:
    // Escape or a press outside closed the popover.
    void dismissed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void place();
    void dismiss();
    QMargins arrowMargins() const;

    QPointer<QWidget> content_;
    QPointer<QWidget> ignored_;
    QRect anchor_;
    VudeEdge edge_ = VudeEdge::bottom;
};

}  // namespace tavlo::vude::views
