#include "island/MokuNotchGeometry.h"

#include <algorithm>
#include <cmath>

namespace tavlo::island {

namespace {

std::optional<QRectF> detectNotch(const NotchScreen& screen) {
    const double inset = screen.safeAreaTopInset;
    if (!(inset > 0) || !screen.auxiliaryTopLeftArea || !screen.auxiliaryTopRightArea) return std::nullopt;
    const QRectF& frame = screen.frame;
    const double left = frame.x() + screen.auxiliaryTopLeftArea->width();
    const double right = frame.x() + frame.width() - screen.auxiliaryTopRightArea->width();
    return QRectF(left, maxY(frame) - inset, std::max(right - left, 0.0), inset);
}

// std::round rounds halves away from zero.
QRectF rounded(double x, double y, double width, double height) {
    return {std::round(x), std::round(y), std::round(width), std::round(height)};
}

// The smallest rectangle with whole-point edges that holds `rect`.
QRectF roundedOutward(const QRectF& rect) {
    const double left = std::floor(rect.x());
    const double bottom = std::floor(rect.y());
    return {left, bottom, std::ceil(rect.x() + rect.width()) - left, std::ceil(rect.y() + rect.height()) - bottom};
}

}  // namespace

MokuNotchGeometry::MokuNotchGeometry(const NotchScreen& screen, MokuIslandAlignment alignment,
                                     std::optional<QPointF> freeAnchor)
    : MokuNotchGeometry(detectNotch(screen), screen.frame, screen.visibleFrame, alignment, freeAnchor) {}

MokuNotchGeometry::MokuNotchGeometry(std::optional<QRectF> notch, QRectF screenFrame, QRectF visibleFrame,
                                     MokuIslandAlignment alignment, std::optional<QPointF> freeAnchor)
    : notch_(notch),
      screenFrame_(screenFrame),
      visibleFrame_(visibleFrame),
      requestedAlignment_(alignment),
      freeAnchor_(alignment == MokuIslandAlignment::free ? freeAnchor : std::nullopt) {}

bool MokuNotchGeometry::hasNotch() const {
    return notch_.has_value() && requestedAlignment_ == MokuIslandAlignment::center;
}

double MokuNotchGeometry::notchWidth() const {
    return hasNotch() ? notch_->width() : 0;
}

double MokuNotchGeometry::notchHeight() const {
    return hasNotch() ? notch_->height() : 32;
}

double MokuNotchGeometry::midX() const {
    return hasNotch() ? notch_->center().x() : screenFrame_.center().x();
}

double MokuNotchGeometry::menuBarHeight() const {
    return std::max(maxY(screenFrame_) - maxY(visibleFrame_), 0.0);
}

double MokuNotchGeometry::topInset() const {
    return hasNotch() ? 0 : menuBarHeight() + 6;
}

bool MokuNotchGeometry::isFree() const {
    return requestedAlignment_ == MokuIslandAlignment::free;
}

QRectF MokuNotchGeometry::freeBounds() const {
    const double bottom = minY(visibleFrame_) + 8;
    return {visibleFrame_.x() + 8, bottom, std::max(visibleFrame_.width() - 16, 0.0),
            std::max(maxY(screenFrame_) - menuBarHeight() - 6 - bottom, 0.0)};
}

QPointF MokuNotchGeometry::resolvedFreeAnchor() const {
    const QRectF bounds = freeBounds();
    if (!freeAnchor_) return {screenFrame_.center().x(), maxY(bounds)};
    const double x = std::min(std::max(freeAnchor_->x(), bounds.x() + 70), bounds.x() + bounds.width() - 70);
    double y = std::min(std::max(freeAnchor_->y(), minY(bounds) + 36), maxY(bounds));
    // Close to the top means at the top.
    if (maxY(bounds) - y < 28) y = maxY(bounds);
    return {x, y};
}

QRectF MokuNotchGeometry::islandRect(QSizeF size) const {
    if (isFree()) return freeRect(size);
    const double width = size.width();
    double x = 0;
    switch (requestedAlignment_) {
        case MokuIslandAlignment::leading:
            x = screenFrame_.x() + edgeMargin;
            break;
        case MokuIslandAlignment::center:
            x = (notch_ ? notch_->center().x() : screenFrame_.center().x()) - width / 2;
            break;
        case MokuIslandAlignment::trailing:
            x = screenFrame_.x() + screenFrame_.width() - edgeMargin - width;
            break;
        case MokuIslandAlignment::free:
            break;
    }
    const double top = maxY(screenFrame_) - topInset();
    // Only x and the width land on whole points.
    return {std::round(x), top - size.height(), std::round(width), size.height()};
}

QRectF MokuNotchGeometry::freeRect(QSizeF size) const {
    const QRectF bounds = freeBounds();
    const QPointF anchor = resolvedFreeAnchor();
    const double width = std::min(size.width(), bounds.width());
    const double height = std::min(size.height(), bounds.height());
    double top = anchor.y();
    // An island that would leave the bounds at the bottom grows upward from
    // the bottom edge of the closed free island instead.
    if (top - height < minY(bounds)) top = std::min(anchor.y() - freeClosedHeight + height, maxY(bounds));
    const double x = std::min(std::max(anchor.x() - width / 2, bounds.x()), bounds.x() + bounds.width() - width);
    const double y = std::max(top, minY(bounds) + height) - height;
    return rounded(x, y, width, height);
}

QRectF MokuNotchGeometry::panelFrame(QSizeF maxSize, const QList<double>& openHeights) const {
    if (isFree()) {
        QRectF area = freeRect(QSizeF(260, freeClosedHeight));
        QList<double> heights{maxSize.height()};
        heights.append(openHeights);
        for (double height : heights) area = area.united(freeRect(QSizeF(maxSize.width(), height)));
        return roundedOutward(area.adjusted(-40, -40, 40, 40).intersected(screenFrame_));
    }
    const double width = maxSize.width() + 80;
    double x = 0;
    double height = 0;
    if (requestedAlignment_ == MokuIslandAlignment::center && notch_) {
        x = notch_->center().x() - width / 2;
        height = maxSize.height() + 40;
    } else {
        height = maxSize.height() + menuBarHeight() + 6 + 40;
        switch (requestedAlignment_) {
            case MokuIslandAlignment::leading:
                x = screenFrame_.x();
                break;
            case MokuIslandAlignment::center:
                x = screenFrame_.center().x() - width / 2;
                break;
            case MokuIslandAlignment::trailing:
                x = screenFrame_.x() + screenFrame_.width() - width;
                break;
            case MokuIslandAlignment::free:
                break;
        }
    }
    // The panel hangs from the screen's top edge.
    return {std::round(x), maxY(screenFrame_) - height, width, height};
}

QRectF MokuNotchGeometry::surfaceFrame(QSizeF size, const QRectF& below) const {
    const QRectF inner = visibleFrame_.adjusted(8, 8, -8, -8);
    const double width = std::min(size.width(), std::max(inner.width(), 0.0));
    const double height = std::min(size.height(), std::max(inner.height(), 0.0));
    const double x = std::min(std::max(below.center().x() - width / 2, inner.x()), inner.x() + inner.width() - width);
    const double top = std::min(maxY(inner), minY(below) - 8);
    const double y = std::max(top - height, minY(inner));
    return {std::round(x), std::round(y), width, height};
}

}  // namespace tavlo::island
