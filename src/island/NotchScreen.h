#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

class QScreen;

namespace tavlo::island {

// Island geometry is worked out with the origin at the bottom left of the
// primary screen and y growing upward, so "top" is the larger y. A QRectF in
// these coordinates keeps its smallest y in y(); minY/maxY below say which is
// which. Qt's top-left coordinates appear only where a window is placed.
inline double minY(const QRectF& rect) {
    return rect.y();
}
inline double maxY(const QRectF& rect) {
    return rect.y() + rect.height();
}
inline double midY(const QRectF& rect) {
    return rect.y() + rect.height() / 2;
}

// Converts between Qt's global coordinates (y down from the virtual desktop's
// origin) and the upward coordinates above; both share x.
class ScreenCoordinates {
public:
    // `primaryBottom` is the primary screen's bottom edge in Qt coordinates.
    explicit ScreenCoordinates(double primaryBottom) : primaryBottom_(primaryBottom) {}
    // For the application's current primary screen.
    static ScreenCoordinates current();

    QRectF upward(const QRectF& qtRect) const;
    QRectF toQt(const QRectF& upwardRect) const;
    QPointF upward(const QPointF& qtPoint) const;
    QPointF toQt(const QPointF& upwardPoint) const;

private:
    double primaryBottom_;
};

// What the island needs to know of one screen, in upward coordinates. A screen
// with a camera notch reports the notch's height as its top safe-area inset
// and the menu-bar strips left and right of it as the two auxiliary areas;
// Linux screens have none, so only tests fill those in.
struct NotchScreen {
    // The name the user sees; free positions are saved under it.
    QString name;
    QRectF frame;
    // Without the desktop's panels.
    QRectF visibleFrame;
    double safeAreaTopInset = 0;
    std::optional<QRectF> auxiliaryTopLeftArea;
    std::optional<QRectF> auxiliaryTopRightArea;
};

NotchScreen notchScreen(const QScreen& screen, const ScreenCoordinates& coordinates);

}  // namespace tavlo::island
