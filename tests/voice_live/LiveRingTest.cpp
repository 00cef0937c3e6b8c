#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QPainter>
#include <QtMath>

#include "core/Clock.h"
#include "core/Dates.h"
#include "support/ScreenshotFolder.h"
#include "voice/live/ZiboLiveRing.h"

namespace tavlo::voice::live {
namespace {

using namespace std::chrono_literals;

// The island pill's outline, a capsule of 180 × 36, with room for the glow around it.
QPainterPath capsule() {
    const QRectF area(ZiboLiveRing::margin(), ZiboLiveRing::margin(), 180, 36);
    QPainterPath path;
    path.addRoundedRect(area, area.height() / 2, area.height() / 2);
    return path;
}

QDateTime since2001(double seconds) {
    return QDateTime::fromMSecsSinceEpoch(qint64((core::kReferenceDateUnixSeconds + seconds) * 1000), Qt::UTC);
}

QImage render(QWidget& widget, qreal ratio) {
    QImage image((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(24, 24, 28));
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QColor at(const QImage& image, QPointF point) {
    const QPointF scaled = point * image.devicePixelRatio();
    return image.pixelColor(qFloor(scaled.x()), qFloor(scaled.y()));
}

TEST(LiveRingTest, TheAngleIsAFunctionOfTheClock) {
    struct Row {
        double seconds;
        bool speaking;
        bool reduceMotion;
        double angle;
    };
    const QList<Row> rows{
        {0, false, false, 0},
        {1, false, false, 70},
        {1, true, false, 150},
        {2, true, false, 300},
        {3, true, false, 90},
        {2.4 + 0.1, true, false, 15},
        {360.0 / 70 + 0.5, false, false, 35},
        {8e8 + 0.25, false, false, std::fmod(70 * (8e8 + 0.25), 360)},
        {1, true, true, 0},
        {123.4, false, true, 0},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(ZiboLiveRing::angle(row.seconds, row.speaking, row.reduceMotion), row.angle, 1e-3)
            << row.seconds << " " << row.speaking << " " << row.reduceMotion;
}

class LiveRingViewTest : public ::testing::Test {
protected:
    LiveRingViewTest() { ring.resize(QSize(180, 36) + QSize(2, 2) * ZiboLiveRing::margin()); }

    // The colour of the line at the top middle of the capsule: the brightest
    // pixel across the thin line's rows.
    QColor topLine(const QImage& image) const {
        QColor brightest;
        for (const double dy : {-0.75, -0.25, 0.25, 0.75}) {
            const QColor colour = at(image, QPointF(ring.width() / 2.0, ZiboLiveRing::margin() + dy));
            if (!brightest.isValid() || colour.lightness() > brightest.lightness()) brightest = colour;
        }
        return brightest;
    }

    core::FakeClock clock{since2001(1000)};
    ZiboLiveRing ring{capsule(), clock, clock};
};

TEST_F(LiveRingViewTest, TheOutlinesColourMovesWithTheClockAndTheGlowLiesUnderIt) {
    for (const bool speaking : {false, true}) {
        ring.setSpeaking(speaking);
        for (const qreal ratio : {1.0, 2.0}) {
            clock.setNow(since2001(1000));
            const QImage before = render(ring, ratio);
            clock.setNow(since2001(1001.2));
            const QImage after = render(ring, ratio);
            const QString name =
                QStringLiteral("live-ring-%1%2").arg(speaking ? "speaking" : "listening", ratio > 1 ? "@2x" : "");
            before.save(QDir(test::screenshotFolder()).filePath(name + ".png"));
            after.save(QDir(test::screenshotFolder()).filePath(name + "-later.png"));
            const QColor first = topLine(before);
            const QColor second = topLine(after);
            // The line is drawn in the gradient's light colours over the dark ground.
            EXPECT_GT(first.lightness(), 120) << name.toStdString();
            const int moved = std::abs(first.red() - second.red()) + std::abs(first.green() - second.green()) +
                              std::abs(first.blue() - second.blue());
            EXPECT_GT(moved, 30) << name.toStdString();
            // Beside the line, outside the capsule, the glow is dimmer than the line but lights the ground.
            const QColor glow = at(before, QPointF(ring.width() / 2.0, ZiboLiveRing::margin() - 4));
            EXPECT_GT(glow.lightness(), QColor(24, 24, 28).lightness() + 8) << name.toStdString();
            EXPECT_LT(glow.lightness(), first.lightness()) << name.toStdString();
            // The corners of the widget stay the ground.
            EXPECT_EQ(at(before, QPointF(1, 1)), QColor(24, 24, 28)) << name.toStdString();
        }
    }
}

TEST_F(LiveRingViewTest, ReducedMotionStandsStillAtAngleZeroWithoutATimer) {
    ring.setReduceMotion(true);
    ring.show();
    EXPECT_FALSE(ring.animating());
    const QImage before = render(ring, 1);
    clock.advance(1700ms);
    EXPECT_EQ(render(ring, 1), before);
    ring.setReduceMotion(false);
    EXPECT_TRUE(ring.animating());
    ring.hide();
    EXPECT_FALSE(ring.animating());
}

TEST_F(LiveRingViewTest, ItRepaintsAtMostThirtyTimesASecond) {
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    ring.installEventFilter(&counter);
    ring.show();
    ASSERT_TRUE(ring.animating());
    QCoreApplication::processEvents();
    counter.paints = 0;
    for (int step = 0; step < 100; ++step) {
        clock.advance(10ms);
        QCoreApplication::processEvents();
    }
    EXPECT_LE(counter.paints, 30);
    EXPECT_GE(counter.paints, 25);
}

TEST_F(LiveRingViewTest, ItOffersNothingToAssistiveTechnology) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&ring);
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->state().invisible);
    EXPECT_TRUE(ring.testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace
}  // namespace tavlo::voice::live
