#include "vude/ZiboVudeLayout.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace tavlo::vude::ZiboVudeLayout {
namespace {

constexpr double kMargin = 14;

// A fraction of the free space, 0 … 1; below 0 and not a number count as 0.
double fraction(double value) {
    if (std::isnan(value) || value < 0) return 0;
    return std::min(value, 1.0);
}

}  // namespace

double titleWidth(const QString& title) {
    QFont font = QApplication::font();
    font.setPixelSize(12);
    font.setWeight(QFont::Medium);
    return QFontMetricsF(font).horizontalAdvance(title);
}

double scale(double stored) {
    if (std::isnan(stored)) return 0.8;
    if (stored == 0) return 1.0;
    return std::min(std::max(stored, 0.8), 1.3);
}

double verticalLength(int drawers, int pinned, bool weather) {
    return 270 + 33.0 * pinned + std::max(52.0 * drawers - 4, 48.0) + (weather ? 24 : 0);
}

double horizontalLength(const QStringList& drawerTitles, int applications, bool weather,
                        const std::function<double(const QString&)>& measure) {
    double titles = 0;
    for (const QString& title : drawerTitles) titles += measure(title) + 42;
    if (!drawerTitles.isEmpty()) titles += 4.0 * (drawerTitles.size() - 1);
    const double length = std::max(titles, 80.0) + 280 + 33.0 * applications + (weather ? 32 : 0);
    return std::min(length, 900.0);
}

std::pair<double, double> contentLengths(double available, double drawers, double applications) {
    const double a = std::max(available, 0.0);
    const double b = drawers;
    const double d = applications;
    if (a >= b + d || b + d <= 0) return {b, d};
    if (d == 0) return {std::min(a, b), 0};
    if (b == 0) return {0, std::min(a, d)};
    const double floor = std::min({a / 2, 80.0, b});
    const double share = b * a / (b + d);
    const double reserve = std::min({a / 2, d, 33.0});
    const double drawerLength = std::min(std::max(floor, share), a - reserve);
    return {drawerLength, a - drawerLength};
}

QRectF frame(const QRectF& visible, ZiboVudePlacement placement, const QPointF& anchor, bool freeVertical,
             double verticalLength, double horizontalLength, double scale) {
    const bool upright = placement::vertical(placement) || (placement == ZiboVudePlacement::free && freeVertical);
    const double width = std::min(upright ? 72 * scale : horizontalLength * scale, visible.width() - 2 * kMargin);
    const double height = std::min(upright ? verticalLength * scale : 62 * scale, visible.height() - 2 * kMargin);
    const QRectF inset = visible.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const double freeWidth = std::max(inset.width() - width, 0.0);
    const double freeHeight = std::max(inset.height() - height, 0.0);
    // Upward coordinates: the inset's bottom edge is its smallest y.
    const double minX = inset.left();
    const double minY = inset.top();
    QPointF origin;
    switch (placement) {
        case ZiboVudePlacement::bottom:
            origin = {minX + freeWidth / 2, minY};
            break;
        case ZiboVudePlacement::top:
            origin = {minX + freeWidth / 2, minY + freeHeight};
            break;
        case ZiboVudePlacement::left:
            origin = {minX, minY + freeHeight / 2};
            break;
        case ZiboVudePlacement::right:
            origin = {minX + freeWidth, minY + freeHeight / 2};
            break;
        case ZiboVudePlacement::free:
            origin = {minX + fraction(anchor.x()) * freeWidth, minY + fraction(anchor.y()) * freeHeight};
            break;
    }
    return {origin, QSizeF(width, height)};
}

}  // namespace tavlo::vude::ZiboVudeLayout
