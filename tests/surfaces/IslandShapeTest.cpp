#include <gtest/gtest.h>
#include <QPainterPath>

#include "surfaces/MokuIslandShape.h"

namespace tavlo::surfaces {
namespace {

// The points the outline passes through: its start and the end of every line
// and curve (Qt keeps quadratic curves as cubic ones).
QList<QPointF> passedPoints(const QPainterPath& path) {
    QList<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isCurveTo()) {
            points << QPointF(path.elementAt(i + 2));
            i += 2;
        } else {
            points << QPointF(element);
        }
    }
    return points;
}

TEST(IslandShapeTest, OutlinePointsForWideNarrowAndShallowShapes) {
    struct Case {
        const char* what;
        QRectF rect;
        double top, bottom;
        QList<QPointF> points;
    };
    const QList<Case> cases = {
        {"a closed pill under a notch: shoulder 7, corner 11",
         QRectF(0, 0, 200, 32),
         7,
         11,
         {{0, 0}, {7, 7}, {7, 21}, {18, 32}, {182, 32}, {193, 21}, {193, 7}, {200, 0}, {0, 0}}},
        {"narrower than four shoulders: a quarter of the width (the bottom edge has no length left)",
         QRectF(10, 0, 20, 40),
         14,
         30,
         {{10, 0}, {15, 5}, {15, 35}, {20, 40}, {25, 35}, {25, 5}, {30, 0}, {10, 0}}},
        {"shallow: the corner fits under the shoulder, (20 − 14) / 1.5",
         QRectF(0, 0, 300, 20),
         14,
         30,
         {{0, 0}, {14, 14}, {14, 16}, {18, 20}, {282, 20}, {286, 16}, {286, 14}, {300, 0}, {0, 0}}},
        {"the settings preview: shoulder 5, corner 8",
         QRectF(0, 0, 120, 30),
         5,
         8,
         {{0, 0}, {5, 5}, {5, 22}, {13, 30}, {107, 30}, {115, 22}, {115, 5}, {120, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<QPointF> points = passedPoints(MokuIslandShape{c.top, c.bottom}.path(c.rect));
        ASSERT_EQ(points.size(), c.points.size());
        for (qsizetype i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x(), c.points[i].x(), 1e-9) << "point " << i;
            EXPECT_NEAR(points[i].y(), c.points[i].y(), 1e-9) << "point " << i;
        }
    }
}

TEST(IslandShapeTest, ShouldersAreConcaveAndTheLowerCornersRounded) {
    const QPainterPath path = MokuIslandShape{14, 30}.path(QRectF(0, 0, 400, 100));
    EXPECT_TRUE(path.contains(QPointF(200, 50)));
    EXPECT_TRUE(path.contains(QPointF(13, 1))) << "the shoulder's top is in the outline";
    EXPECT_FALSE(path.contains(QPointF(2, 12))) << "under the shoulder's curve lies outside";
    EXPECT_FALSE(path.contains(QPointF(16, 98))) << "the lower corner is cut round";
    EXPECT_TRUE(path.contains(QPointF(44, 98)));
}

}  // namespace
}  // namespace tavlo::surfaces
