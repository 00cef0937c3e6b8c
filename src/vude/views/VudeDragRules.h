#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

#include "vude/ZiboVudePlacement.h"
#include "vude/views/VudeEdge.h"

// The rules of moving the vude by its grip and of what stands beside it. All
// rectangles are in upward screen coordinates (origin at the bottom left, y
// up), as the vude's placement rules are written.
namespace tavlo::vude::views::dragRules {

// The free margin kept between the vude and the screen's visible edges.
inline constexpr double margin = 14;
// A drop closer than this to an edge snaps the vude to it.
inline constexpr double snapDistance = 24;

// The visible frame without the margin on every side.
QRectF insetVisible(const QRectF& visible);

// Where the panel stands while dragged: the start origin moved with the mouse,
// kept inside the inset visible frame (the lower bound wins for a panel larger
// than it).
QPointF draggedOrigin(QPointF startOrigin, QPointF startMouse, QPointF mouse, QSizeF panel, const QRectF& visible);

struct Drop {
    ZiboVudePlacement placement;
    bool freeVertical;
    // The panel's place as fractions of the free space on its screen.
    QPointF anchor;
    bool operator==(const Drop&) const = default;
};
// What releasing the grip with the panel at `frame` stores: the nearest edge
// when closer than 24, else free, keeping the orientation the vude had.
Drop drop(const QRectF& frame, const QRectF& visible, ZiboVudePlacement stored, bool storedFreeVertical);

// The side popovers attach to; a free vude compares its centre with the centre
// of its screen's visible frame (none: bottom).
VudeEdge attachment(ZiboVudePlacement placement, bool freeVertical, const std::optional<QRectF>& panel,
                    const std::optional<QRectF>& screenVisible);

// Where a window of `window` size stands beside the vude: 10 away on the
// attached side, centred on it, and at least 8 from the visible frame's edges.
QPointF besideVude(VudeEdge attachment, const QRectF& panel, QSizeF window, const QRectF& visible);

}  // namespace tavlo::vude::views::dragRules
