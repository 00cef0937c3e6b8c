#include "vude/views/VudeDragRules.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "island/NotchScreen.h"

namespace tavlo::vude::views::dragRules {
namespace {

using island::maxY;
using island::midY;
using island::minY;

// Into [low, high]; when high < low the lower bound wins.
double clampLowWins(double value, double low, double high) {
    return std::max(low, std::min(value, high));
}

}  // namespace

QRectF insetVisible(const QRectF& visible) {
    return visible.adjusted(margin, margin, -margin, -margin);
}

QPointF draggedOrigin(QPointF startOrigin, QPointF startMouse, QPointF mouse, QSizeF panel, const QRectF& visible) {
    const QRectF v = insetVisible(visible);
    const QPointF wanted = startOrigin + (mouse - startMouse);
    return {clampLowWins(wanted.x(), v.left(), v.right() - panel.width()),
            clampLowWins(wanted.y(), minY(v), maxY(v) - panel.height())};
}

Drop drop(const QRectF& frame, const QRectF& visible, ZiboVudePlacement stored, bool storedFreeVertical) {
    const QRectF v = insetVisible(visible);
    const std::array<std::pair<ZiboVudePlacement, double>, 4> distances = {{
        {ZiboVudePlacement::bottom, std::abs(minY(frame) - minY(v))},
        {ZiboVudePlacement::top, std::abs(maxY(frame) - maxY(v))},
        {ZiboVudePlacement::left, std::abs(frame.left() - v.left())},
        {ZiboVudePlacement::right, std::abs(frame.right() - v.right())},
    }};
    // min_element keeps the first of equal distances: bottom, top, left, right.
    const auto nearest = std::min_element(distances.begin(), distances.end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; });
    const ZiboVudePlacement placement = nearest->second < snapDistance ? nearest->first : ZiboVudePlacement::free;
    // A vude dragged off an edge keeps the orientation it had there.
    const bool freeVertical = stored == ZiboVudePlacement::free ? storedFreeVertical : placement::vertical(stored);
    const QPointF anchor((frame.left() - v.left()) / std::max(v.width() - frame.width(), 1.0),
                         (minY(frame) - minY(v)) / std::max(v.height() - frame.height(), 1.0));
    return {placement, freeVertical, anchor};
}

VudeEdge attachment(ZiboVudePlacement placement, bool freeVertical, const std::optional<QRectF>& panel,
                    const std::optional<QRectF>& screenVisible) {
    switch (placement) {
        case ZiboVudePlacement::bottom:
            return VudeEdge::bottom;
        case ZiboVudePlacement::top:
            return VudeEdge::top;
        case ZiboVudePlacement::left:
            return VudeEdge::leading;
        case ZiboVudePlacement::right:
            return VudeEdge::trailing;
        case ZiboVudePlacement::free:
            break;
    }
    if (!panel || !screenVisible) return VudeEdge::bottom;
    if (freeVertical) return panel->center().x() < screenVisible->center().x() ? VudeEdge::leading : VudeEdge::trailing;
    return midY(*panel) < midY(*screenVisible) ? VudeEdge::bottom : VudeEdge::top;
}

QPointF besideVude(VudeEdge attachment, const QRectF& p, QSizeF window, const QRectF& visible) {
    const double w = window.width();
    const double h = window.height();
    QPointF origin;
    switch (attachment) {
        case VudeEdge::bottom:
            origin = {p.center().x() - w / 2, maxY(p) + 10};
            break;
        case VudeEdge::top:
            origin = {p.center().x() - w / 2, minY(p) - h - 10};
            break;
        case VudeEdge::leading:
            origin = {p.right() + 10, midY(p) - h / 2};
            break;
        case VudeEdge::trailing:
            origin = {p.left() - w - 10, midY(p) - h / 2};
            break;
    }
    const QRectF v = visible.adjusted(8, 8, -8, -8);
    return {clampLowWins(origin.x(), v.left(), v.right() - w), clampLowWins(origin.y(), minY(v), maxY(v) - h)};
}

}  // namespace tavlo::vude::views::dragRules
