#include <QConicalGradient>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <array>
#include <cstdlib>

#include "DesktopToolsFixture.h"
#include "assistant/tools/AuraBand.h"
#include "support/BackingStorePicture.h"
#include "support/PaintCounter.h"
#include "support/RepaintRequests.h"
#include "support/ScreenshotFolder.h"
#include "ui/Colors.h"

namespace tavlo::test {
namespace {

using namespace std::chrono_literals;
using assistant::tools::AuraBand;

// The band's pixel at (x, y) in device pixels, whichever part holds it.
QRgb bandPixel(const AuraBand& band, QPoint at) {
    for (qsizetype part = 0; part < band.parts().size(); ++part) {
        const QRect& rect = band.parts()[part];
        if (rect.contains(at)) return band.images()[part].pixel(at - rect.topLeft());
    }
    ADD_FAILURE() << "no part holds " << at.x() << "," << at.y();
    return 0;
}

// The whole screen painted with the conic gradient the band follows.
QImage conicScreen(QSize size, double turn) {
    QImage screen(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&screen);
    QConicalGradient conic(QRectF(QPointF(0, 0), size).center(), turn);
    const QList<QColor> stops = ui::colors::screenAuraStops();
    for (qsizetype i = 0; i < stops.size(); ++i) conic.setColorAt(double(i) / double(stops.size() - 1), stops[i]);
    painter.fillRect(screen.rect(), conic);
    return screen;
}

bool near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance && std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

TEST(AuraBandTest, ItsColoursAreTheTurnedConicGradientsAllRoundTheEdge) {
    const QSize size(640, 400);
    AuraBand band(size, 1, {AuraBand::kSoftReach, true}, ui::colors::screenAuraStops());
    for (const double turn : {0.0, -90.0, -217.5}) {
        band.render(turn, 1);
        const QImage conic = conicScreen(size, turn);
        // Inside the sharp line, where the band is at full strength.
        for (int x = 0; x < size.width(); x += 37) {
            for (const QPoint at : {QPoint(x, 2), QPoint(x, size.height() - 3)})
                EXPECT_TRUE(near(bandPixel(band, at), conic.pixel(at), 4)) << turn << " at " << x << "," << at.y();
        }
        for (int y = 90; y < size.height() - 90; y += 29) {
            for (const QPoint at : {QPoint(1, y), QPoint(size.width() - 2, y)})
                EXPECT_TRUE(near(bandPixel(band, at), conic.pixel(at), 4)) << turn << " at " << at.x() << "," << y;
        }
    }
}

// A stroke of 26 points along the edge blurred by 22: 0.85 of it at the edge
// line's inner side, half that at 26 points in, nearly nothing by 80.
TEST(AuraBandTest, TheSoftBandFadesInwardsFromTheSharpLineAtEveryScale) {
    for (const double scale : {1.0, 2.0}) {
        const QSize size(800, 600);
        AuraBand band(size, scale, {AuraBand::kSoftReach, true}, ui::colors::screenAuraStops());
        band.render(0, 1);
        ASSERT_EQ(band.parts().first().height(), int(AuraBand::kSoftReach * scale)) << scale;
        const auto alphaAt = [&](double points) {
            return qAlpha(bandPixel(band, QPoint(int(400 * scale), int(points * scale))));
        };
        EXPECT_EQ(alphaAt(0), 255) << scale;
        EXPECT_EQ(alphaAt(4.5), 255) << scale;
        EXPECT_NEAR(alphaAt(5.5), 0.85 * 0.82 * 255, 4) << scale;
        EXPECT_NEAR(alphaAt(26), 0.85 * 0.5 * 255, 4) << scale;
        EXPECT_NEAR(alphaAt(48), 0.85 * 0.16 * 255, 4) << scale;
        EXPECT_LE(alphaAt(79.5), 2) << scale;
        int previous = 255;
        for (double points = 5; points < AuraBand::kSoftReach; points += 1) {
            EXPECT_LE(alphaAt(points), previous) << scale << " at " << points;
            previous = alphaAt(points);
        }
        // The sides join the top and bottom rows without a gap or an overlap.
        const QRect device(QPoint(0, 0), size * scale);
        QRegion covered;
        int area = 0;
        for (const QRect& part : band.parts()) {
            covered += part;
            area += part.width() * part.height();
        }
        const int depth = int(AuraBand::kSoftReach * scale);
        EXPECT_EQ(covered, QRegion(device).subtracted(device.adjusted(depth, depth, -depth, -depth)));
        EXPECT_EQ(area,
                  device.width() * device.height() - (device.width() - 2 * depth) * (device.height() - 2 * depth));
    }
}

TEST(AuraBandTest, AHardBandIsFullStrengthAndFadesOnlyWithItsOpacity) {
    AuraBand band(QSize(300, 200), 1, {14, false}, ui::colors::screenAuraStops());
    band.render(0, 1);
    EXPECT_EQ(band.parts().first().height(), 14);
    for (const QPoint at : {QPoint(150, 0), QPoint(150, 13), QPoint(0, 100), QPoint(299, 199)})
        EXPECT_EQ(qAlpha(bandPixel(band, at)), 255);
    band.render(0, 0.5);
    EXPECT_NEAR(qAlpha(bandPixel(band, QPoint(150, 13))), 128, 1);
}

// A band turning and fading frame by frame, each frame handing on only what
// changed, stays within an unseen change of the frame drawn whole, and what it
// handed on is all that changed in its images.
TEST(AuraBandTest, FramesHandOnEveryChangeAndStayWithinAnUnseenChangeOfTheWholeFrame) {
    for (const double scale : {1.0, 2.0}) {
        const QSize size(640, 400);
        AuraBand band(size, scale, {AuraBand::kSoftReach, true}, ui::colors::screenAuraStops());
        EXPECT_EQ(band.render(0, 0), QRegion(band.parts().first()) + QRegion(band.parts()[1]) +
                                         QRegion(band.parts()[2]) + QRegion(band.parts()[3]))
            << scale;
        QList<QImage> screen;
        for (const QImage& image : band.images()) screen.append(image.copy());
        double turn = 0;
        double opacity = 0;
        int lineHandedOn = 0;
        int faintHandedOn = 0;
        for (int frame = 1; frame <= 60; ++frame) {
            turn -= 18;
            opacity = std::min(1.0, opacity + 0.5);
            const QRegion changed = band.render(turn, opacity);
            lineHandedOn += changed.contains(QPoint(int(320 * scale), 1));
            faintHandedOn += changed.contains(QPoint(int(320 * scale), int(74 * scale)));
            for (qsizetype part = 0; part < band.parts().size(); ++part) {
                const QRect& placed = band.parts()[part];
                for (const QRect& area : changed.intersected(placed)) {
                    QPainter painter(&screen[part]);
                    painter.setCompositionMode(QPainter::CompositionMode_Source);
                    painter.drawImage(area.topLeft() - placed.topLeft(), band.images()[part],
                                      area.translated(-placed.topLeft()));
                }
            }
        }
        AuraBand whole(size, scale, {AuraBand::kSoftReach, true}, ui::colors::screenAuraStops());
        whole.render(turn, opacity);
        // The two over a desktop, to be looked at side by side.
        for (const auto& [name, images] : {std::pair{"handed-on", screen}, std::pair{"whole", whole.images()}}) {
            QImage shown(QSize(size * scale), QImage::Format_ARGB32_Premultiplied);
            shown.fill(QColor(0x2e, 0x34, 0x40));
            QPainter painter(&shown);
            for (qsizetype part = 0; part < images.size(); ++part)
                painter.drawImage(band.parts()[part].topLeft(), images[part]);
            shown.save(QDir(screenshotFolder())
                           .filePath(QStringLiteral("screen-glow-%1-frames@%2x.png").arg(name).arg(int(scale))));
        }
        for (qsizetype part = 0; part < band.parts().size(); ++part) {
            EXPECT_EQ(screen[part], band.images()[part]) << scale << " part " << part;
            const QImage& drawn = band.images()[part];
            int farthest = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    const QRgb a = drawn.pixel(x, y);
                    const QRgb b = whole.images()[part].pixel(x, y);
                    farthest = std::max({farthest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                         std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                }
            }
            EXPECT_LE(farthest, AuraBand::kUnseenChange) << scale << " part " << part;
        }
        // The sharp line is handed on at every frame, the faint inner edge of the soft band seldom.
        EXPECT_EQ(lineHandedOn, 60) << scale;
        EXPECT_LT(faintHandedOn, 20) << scale;
    }
}

// The farthest one channel of `kept`'s pixels lies from `whole`'s, over every pixel of every part.
int farthestChannel(const QList<QImage>& kept, const QList<QImage>& whole) {
    int farthest = 0;
    for (qsizetype part = 0; part < kept.size(); ++part) {
        for (int y = 0; y < kept[part].height(); ++y) {
            for (int x = 0; x < kept[part].width(); ++x) {
                const QRgb a = kept[part].pixel(x, y);
                const QRgb b = whole[part].pixel(x, y);
                farthest = std::max({farthest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            }
        }
    }
    return farthest;
}

// Where a strip's width is no whole number of the four pixels its pixels are compared by at once (an odd screen, a
// band whose depth is odd: a side's innermost strip is one pixel wide), the last one to three pixels of each row
// still count: after every frame, each pixel of a band turning and fading is within an unseen change of the frame
// drawn whole.
TEST(AuraBandTest, EveryPixelOfARowCountsWhereItsWidthIsNoMultipleOfFour) {
    const QSize size(641, 401);
    for (const double scale : {1.0, 2.0}) {
        AuraBand band(size, scale, {13, true}, ui::colors::screenAuraStops());
        band.render(0, 0);
        double turn = 0;
        double opacity = 0;
        for (int frame = 1; frame <= 40; ++frame) {
            turn -= 9;
            opacity = std::min(1.0, opacity + 0.25);
            band.render(turn, opacity);
            AuraBand whole(size, scale, {13, true}, ui::colors::screenAuraStops());
            whole.render(turn, opacity);
            ASSERT_LE(farthestChannel(band.images(), whole.images()), AuraBand::kUnseenChange)
                << "scale " << scale << ", frame " << frame;
        }
    }
}

// A point's pixels look alike at a whole scale (the wheel moves by under a
// step across a point, the soft band's strength by a few steps of 255), so
// each point is worked out once: the band is the one of scale 1 with each
// pixel made a square of the scale's side.
TEST(AuraBandTest, AtAWholeScaleEachPointIsWorkedOutOnceForAllItsPixels) {
    const QSize size(640, 400);
    for (const AuraBand::Look look : {AuraBand::Look{AuraBand::kSoftReach, true}, AuraBand::Look{14, false}}) {
        AuraBand points(size, 1, look, ui::colors::screenAuraStops());
        points.render(-217.5, 0.9);
        for (const int scale : {2, 3}) {
            SCOPED_TRACE(QStringLiteral("scale %1, %2").arg(scale).arg(look.soft ? "soft" : "hard").toStdString());
            AuraBand pixels(size, scale, look, ui::colors::screenAuraStops());
            pixels.render(-217.5, 0.9);
            ASSERT_EQ(pixels.parts().size(), points.parts().size());
            for (qsizetype part = 0; part < points.parts().size(); ++part) {
                ASSERT_EQ(pixels.parts()[part],
                          QRect(points.parts()[part].topLeft() * scale, points.parts()[part].size() * scale));
                const QImage& one = points.images()[part];
                EXPECT_EQ(pixels.images()[part], one.scaled(one.size() * scale)) << "part " << part;
            }
        }
    }
}

TEST(AuraBandTest, BandsOfOneScreenShareTheLayoutTheFirstMade) {
    const AuraBand first(QSize(1280, 1024), 1, {AuraBand::kSoftReach, true}, ui::colors::screenAuraStops());
    const AuraBand again(QSize(1280, 1024), 1, {AuraBand::kSoftReach, true}, ui::colors::screenAuraStops());
    EXPECT_EQ(first.layout(), again.layout());
    const AuraBand otherScale(QSize(1280, 1024), 2, {AuraBand::kSoftReach, true}, ui::colors::screenAuraStops());
    EXPECT_NE(otherScale.layout(), first.layout());
    const AuraBand hard(QSize(1280, 1024), 2, {14, false}, ui::colors::screenAuraStops());
    EXPECT_NE(hard.layout(), otherScale.layout());
}

TEST_F(DesktopToolsTest, GlowGoesOnTheScreenHoldingTheWindowElseTheMainScreen) {
    const struct {
        std::optional<QRect> around;
        QRect screen;
    } cases[] = {
        {QRect(1500, 100, 400, 300), QRect(1280, 0, 1920, 1080)},
        {QRect(100, 100, 400, 300), QRect(0, 0, 1280, 1024)},
        {QRect(-3000, -3000, 100, 100), QRect(0, 0, 1280, 1024)},
        {std::nullopt, QRect(0, 0, 1280, 1024)},
    };
    for (const auto& c : cases) {
        glow.begin(c.around);
        EXPECT_EQ(glow.panel()->geometry(), c.screen);
        EXPECT_EQ(glow.view()->size(), c.screen.size());
    }
}

TEST_F(DesktopToolsTest, GlowFadesInStaysForItsLimitAndFadesOut) {
    glow.begin(std::nullopt);
    EXPECT_TRUE(glow.isActive());
    EXPECT_EQ(cameOn, 1);
    EXPECT_TRUE(glow.panel()->isVisible());
    EXPECT_DOUBLE_EQ(glow.view()->opacity(), 0);
    clock.advance(450ms);
    EXPECT_DOUBLE_EQ(glow.view()->opacity(), 1);
    EXPECT_TRUE(glow.view()->spinning());

    clock.advance(25s - 451ms);
    EXPECT_TRUE(glow.isActive());
    clock.advance(1ms);
    EXPECT_FALSE(glow.isActive());
    clock.advance(700ms);
    EXPECT_DOUBLE_EQ(glow.view()->opacity(), 0);
    EXPECT_TRUE(glow.panel()->isVisible());
    clock.advance(100ms);
    EXPECT_FALSE(glow.panel()->isVisible());
    EXPECT_EQ(glow.view(), nullptr);
}

TEST_F(DesktopToolsTest, AnotherBeginOnTheSameScreenKeepsTheViewAndRestartsTheLimit) {
    glow.beginConversation(std::nullopt);
    clock.advance(1s);
    const auto* shown = glow.view();
    glow.begin(QRect(10, 10, 200, 200), 5s);
    EXPECT_EQ(glow.view(), shown);
    EXPECT_DOUBLE_EQ(glow.view()->opacity(), 1);
    EXPECT_EQ(cameOn, 1);
    clock.advance(5s);
    EXPECT_FALSE(glow.isActive());

    glow.beginConversation(std::nullopt);
    clock.advance(899s);
    EXPECT_TRUE(glow.isActive());
    clock.advance(1s);
    EXPECT_FALSE(glow.isActive());
}

TEST_F(DesktopToolsTest, EndWithNothingShownDoesNothingAndABeginSoonAfterAnEndStartsAFreshView) {
    const int pending = clock.pendingTimers();
    glow.end();
    EXPECT_EQ(clock.pendingTimers(), pending);

    glow.begin(std::nullopt);
    clock.advance(450ms);
    glow.end();
    clock.advance(300ms);
    const QPointer<assistant::tools::ZiboAuraView> fading = glow.view();
    EXPECT_GT(fading->opacity(), 0);
    glow.begin(std::nullopt);
    EXPECT_TRUE(fading.isNull());
    EXPECT_DOUBLE_EQ(glow.view()->opacity(), 0);
    EXPECT_EQ(cameOn, 2);
    clock.advance(1s);  // past the earlier removal, which finds the glow on again
    EXPECT_TRUE(glow.panel()->isVisible());
    EXPECT_DOUBLE_EQ(glow.view()->opacity(), 1);
}

TEST_F(DesktopToolsTest, GlowStandsStillWithReducedMotionAndIsShapedToTheBandWithoutACompositor) {
    reduceMotion = true;
    glow.begin(std::nullopt);
    EXPECT_FALSE(glow.view()->spinning());
    const QRegion mask = glow.panel()->mask();
    EXPECT_TRUE(mask.contains(QPoint(2, 500)));
    EXPECT_TRUE(mask.contains(QPoint(640, 1020)));
    EXPECT_FALSE(mask.contains(QPoint(640, 500)));
    EXPECT_TRUE(glow.panel()->windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(glow.panel()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(glow.panel()->windowFlags().testFlag(Qt::FramelessWindowHint));
}

// Turning the band draws the band again, five times a second, and never
// the screen's middle: a whole screen of pixels per frame is what made the
// glow expensive.
TEST_F(DesktopToolsTest, EachFrameOfTheTurningGlowDrawsOnlyTheBandAFewTimesASecond) {
    for (const bool compositing : {true, false}) {
        desktop.compositing = compositing;
        assistant::tools::ZiboScreenAura aura{{clock, clock, desktop, clickThrough,
                                               [] { return QList<QRect>{QRect(0, 0, 1280, 1024)}; },
                                               [] { return false; }, [] {}}};
        aura.begin(std::nullopt);
        QCoreApplication::processEvents();
        PaintCounter counter(*aura.view());
        for (int step = 0; step < 100; ++step) {
            clock.advance(10ms);
            QCoreApplication::processEvents();
        }
        EXPECT_GE(counter.paints, 4) << compositing;
        EXPECT_LE(counter.paints, 7) << compositing;
        EXPECT_TRUE(counter.painted.contains(QPoint(2, 512))) << compositing;
        EXPECT_TRUE(counter.painted.contains(QPoint(640, 1020))) << compositing;
        EXPECT_FALSE(counter.painted.contains(QPoint(640, 512))) << compositing;
        EXPECT_FALSE(counter.painted.contains(QPoint(200, 512))) << compositing;
    }
}

// Once faded in, a frame paints the strips whose colours moved far enough to
// be seen: the sharp line at every frame, the faint inner edge of the soft band
// only every few frames. Each painted pixel costs the X server and a
// compositing manager their share again.
TEST_F(DesktopToolsTest, AFrameOfTheTurningGlowPaintsOnlyTheStripsThatVisiblyChanged) {
    desktop.compositing = true;
    glow.begin(std::nullopt);
    clock.advance(1s);
    QCoreApplication::processEvents();
    const QPoint line[] = {QPoint(640, 1), QPoint(1, 512), QPoint(1278, 300), QPoint(900, 1022)};
    const QPoint faint[] = {QPoint(640, 74), QPoint(74, 512), QPoint(1205, 512), QPoint(640, 949)};
    std::array<int, 4> linePainted{};
    std::array<int, 4> faintPainted{};
    constexpr int kFrames = 20;
    for (int frame = 0; frame < kFrames; ++frame) {
        PaintCounter counter(*glow.view());
        clock.advance(assistant::tools::ZiboScreenAura::kFrame);
        QCoreApplication::processEvents();
        ASSERT_EQ(counter.paints, 1) << frame;
        for (size_t at = 0; at < 4; ++at) {
            linePainted[at] += counter.painted.contains(line[at]);
            faintPainted[at] += counter.painted.contains(faint[at]);
        }
        EXPECT_FALSE(counter.painted.contains(QPoint(640, 512))) << frame;
    }
    for (size_t at = 0; at < 4; ++at) {
        EXPECT_EQ(linePainted[at], kFrames) << line[at].x() << "," << line[at].y();
        EXPECT_LT(faintPainted[at], kFrames / 2) << faint[at].x() << "," << faint[at].y();
    }
}

// A repaint of the glow's window clears the band first and, on X, begins by
// waiting for the server to have read the last frame: each frame goes straight
// into the window's picture instead, as a repaint would draw it.
TEST_F(DesktopToolsTest, TheGlowsFramesReachItsWindowWithoutRepaintingIt) {
    desktop.compositing = true;
    glow.begin(std::nullopt);
    QWidget& panel = *glow.panel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    clock.advance(1s);
    QCoreApplication::processEvents();
    const QRect line(0, 0, 1280, 2);
    ASSERT_FALSE(backingStorePicture(panel, line).isNull());
    RepaintRequests repaints(panel);
    QList<QImage> frames;
    for (int frame = 0; frame < 10; ++frame) {
        clock.advance(assistant::tools::ZiboScreenAura::kFrame);
        QCoreApplication::processEvents();
        const QImage shown = backingStorePicture(panel, line);
        ASSERT_EQ(shown, glow.view()->grab(line).toImage().convertToFormat(shown.format())) << frame;
        if (!frames.contains(shown)) frames.append(shown);
    }
    EXPECT_EQ(repaints.count, 0) << "no frame repaints the window";
    EXPECT_EQ(frames.size(), 10) << "the band turns at every frame";
}

TEST_F(DesktopToolsTest, AGlowThatStandsStillWakesNobodyOnceFadedIn) {
    reduceMotion = true;
    desktop.compositing = true;
    const int pending = clock.pendingTimers();
    glow.begin(std::nullopt);
    clock.advance(1s);
    // Only its limit is left to wait for.
    EXPECT_EQ(clock.pendingTimers(), pending + 1);
    glow.end();
    clock.advance(1s);
    EXPECT_EQ(clock.pendingTimers(), pending);
}

// The glow over a desktop, as a compositor shows it: the sharp line at the
// edge, the soft band fading inwards, the middle untouched.
TEST_F(DesktopToolsTest, TheComposedGlowShowsItsLineAndSoftBandOverTheDesktopAtScalesOneAndTwo) {
    desktop.compositing = true;
    glow.begin(std::nullopt);
    clock.advance(450ms);
    const QColor desktopColour(0x2e, 0x34, 0x40);
    for (const int scale : {1, 2}) {
        QImage screen(glow.view()->size() * scale, QImage::Format_ARGB32_Premultiplied);
        screen.setDevicePixelRatio(scale);
        screen.fill(desktopColour);
        {
            QPainter painter(&screen);
            painter.setPen(Qt::white);
            painter.drawText(QRect(0, 0, 1280, 1024), Qt::AlignCenter, QStringLiteral("Masaüstü"));
        }
        // Over the desktop, as the translucent window's empty background leaves it.
        glow.view()->render(&screen, QPoint(), QRegion(), QWidget::DrawChildren);
        screen.save(QDir(screenshotFolder()).filePath(QStringLiteral("screen-glow-composed@%1x.png").arg(scale)));
        const auto at = [&](int x, int y) { return screen.pixelColor(x * scale, y * scale); };
        // Light violets, pinks and blues on the line; the desktop further in.
        for (const QPoint edge : {QPoint(640, 1), QPoint(1, 512), QPoint(1278, 300), QPoint(900, 1022)}) {
            const QColor line = at(edge.x(), edge.y());
            EXPECT_GT(line.blue(), 200) << scale << " at " << edge.x() << "," << edge.y();
            EXPECT_LT(line.green(), line.blue()) << scale << " at " << edge.x() << "," << edge.y();
        }
        const auto lightness = [&](int y) { return at(640, y).lightness(); };
        EXPECT_GT(lightness(8), lightness(30)) << scale;
        EXPECT_GT(lightness(30), lightness(60)) << scale;
        EXPECT_GT(lightness(60), desktopColour.lightness()) << scale;
        EXPECT_EQ(at(300, 300), desktopColour) << scale;
        EXPECT_EQ(at(90, 512), desktopColour) << scale;
    }
}

}  // namespace
}  // namespace tavlo::test
