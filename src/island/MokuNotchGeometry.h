#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

#include "island/MokuIslandAlignment.h"
#include "island/NotchScreen.h"

namespace tavlo::island {

// One screen's notch and the chosen placement, with the rectangles of the
// island, its panel and the surface windows under it. Upward coordinates
// throughout (see NotchScreen.h).
class MokuNotchGeometry {
public:
    static constexpr double edgeMargin = 12;
    static constexpr double freeClosedHeight = 36;

    // Reads the screen and finds its notch.
    MokuNotchGeometry(const NotchScreen& screen, MokuIslandAlignment alignment, std::optional<QPointF> freeAnchor);
    // The free anchor is kept only for the free alignment.
    MokuNotchGeometry(std::optional<QRectF> notch, QRectF screenFrame, QRectF visibleFrame,
                      MokuIslandAlignment alignment, std::optional<QPointF> freeAnchor);

    const std::optional<QRectF>& notch() const { return notch_; }
    QRectF screenFrame() const { return screenFrame_; }
    QRectF visibleFrame() const { return visibleFrame_; }
    MokuIslandAlignment requestedAlignment() const { return requestedAlignment_; }
    const std::optional<QPointF>& freeAnchor() const { return freeAnchor_; }

    // A notched screen counts as notched only while the island is centred on it.
    bool hasNotch() const;
    double notchWidth() const;
    double notchHeight() const;
    double midX() const;
    double menuBarHeight() const;
    // Distance of the island's top edge below the screen's top edge.
    double topInset() const;
    bool isFree() const;
    // Where a free island must stay: 8 points inside the visible frame's left,
    // right and bottom edges, up to 6 points below the menu bar.
    QRectF freeBounds() const;
    // The free anchor moved into the bounds; the top centre without one.
    QPointF resolvedFreeAnchor() const;

    QRectF islandRect(QSizeF size) const;
    // The island's panel, large enough for the island at its largest.
    QRectF panelFrame(QSizeF maxSize, const QList<double>& openHeights) const;
    // A window of `size` centred 8 points under `below`, kept inside the visible frame.
    QRectF surfaceFrame(QSizeF size, const QRectF& below) const;
    QRectF freeRect(QSizeF size) const;

    bool operator==(const MokuNotchGeometry& other) const = default;

private:
    std::optional<QRectF> notch_;
    QRectF screenFrame_;
    QRectF visibleFrame_;
    MokuIslandAlignment requestedAlignment_;
    std::optional<QPointF> freeAnchor_;
};

}  // namespace tavlo::island
