#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cstdlib>

#include "platform/linux/X11ActiveWindowWatch.h"
#include "platform/linux/X11ClickThrough.h"
#include "platform/linux/X11CompositingWatch.h"
#include "platform/linux/X11DesktopWindows.h"
#include "platform/linux/X11EscapeKey.h"
#include "platform/linux/X11PointerWatch.h"
#include "platform/linux/X11WindowPinning.h"
#include "support/BuildPaths.h"
#include "support/InputFixtureProcess.h"
#include "support/ScreenshotFolder.h"
#include "support/XTestClient.h"
#include "vude/views/VudePopover.h"
#include "vude/views/ZiboFocusCompanion.h"
#include "vude/views/ZiboFocusSpotlight.h"
#include "vude_views/VudeFixture.h"

namespace tavlo::vude::views {
namespace {

// The dimming over a white window, channel by channel: 0.66 of the colour and 0.34 of white.
int overWhite(double channel) {
    return qRound((channel * 0.66 + 0.34) * 255);
}

// The colour of a white window under the dimming, within a rounding's reach.
bool dimmedWhite(const QColor& shown) {
    return std::abs(shown.red() - overWhite(SpotlightPanel::dimming.redF())) <= 3 &&
           std::abs(shown.green() - overWhite(SpotlightPanel::dimming.greenF())) <= 3 &&
           std::abs(shown.blue() - overWhite(SpotlightPanel::dimming.blueF())) <= 3;
}

// Starts a real compositing manager (xcompmgr); whether the window manager reports it running.
bool startCompositor(QProcess& compositor, const platform::X11DesktopWindows& windows) {
    compositor.start(QStringLiteral("xcompmgr"), {});
    return compositor.waitForStarted() && QTest::qWaitFor([&] { return windows.composited(); }, 20000);
}

TEST(SpotlightX11, UnderACompositorItDimsAllButTheFrontWindowWithTheCompanionAboveAndLetsClicksThrough) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    platform::X11DesktopWindows windows;
    QProcess compositor;
    ASSERT_TRUE(startCompositor(compositor, windows));

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    tavlo::test::InputFixtureProcess back(QString::fromUtf8(tavlo::build_paths::kInputFixture), QStringLiteral("Arka"),
                                          screen, Qt::white);
    ASSERT_TRUE(back.waitUntilReady());
    // A third of the screen each way, so the back window's centred button stays clear of it at any scale.
    const QRect frontPlace(60, 80, screen.width() / 3, screen.height() / 3);
    tavlo::test::InputFixtureProcess front(QString::fromUtf8(tavlo::build_paths::kInputFixture), QStringLiteral("Ön"),
                                           frontPlace, Qt::white);
    ASSERT_TRUE(front.waitUntilReady());
    ASSERT_TRUE(front.activate(windows));

    test::VudeFixture fixture;
    platform::X11ActiveWindowWatch watch;
    platform::X11CompositingWatch compositing;
    ZiboFocusCompanion companion(
        *fixture.preferences, platform::X11WindowPinning::shared(), compositing,
        {core::systemClock(), core::systemScheduler(), *fixture.preferences, fixture.faceAppearance});
    companion.show();
    ZiboFocusSpotlight spotlight({windows, watch, platform::X11WindowPinning::shared(),
                                  platform::X11ClickThrough::shared(), core::systemClock(), core::systemScheduler(),
                                  qint64(getpid()), [&] { companion.raiseAboveDimming(); }});
    spotlight.start();
    ASSERT_TRUE(spotlight.running());
    std::optional<QRect> frontBounds;
    std::optional<QRect> backBounds;
    for (const auto& window : windows.onScreenWindows()) {
        if (window.id == front.window()) frontBounds = window.bounds;
        if (window.id == back.window()) backBounds = window.bounds;
    }
    ASSERT_TRUE(frontBounds && backBounds);
    // The window manager may still hand activation around on a busy machine: the hole follows
    // whichever window is active, so the front one must be the active one first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.activeWindow() == front.window(); }, 20000))
        << "active " << watch.activeWindow() << ", front " << front.window() << ", back " << back.window();
    ASSERT_TRUE(QTest::qWaitFor([&] { return spotlight.hole() && spotlight.hole()->contains(*frontBounds); }, 20000));
    // The hole is the front window with its frame, in the logical pixels the screen has.
    EXPECT_TRUE(screen.contains(*spotlight.hole()));
    EXPECT_LE(spotlight.hole()->width(), frontPlace.width() + 2 * 20);

    QImage shot;
    const auto at = [&](QPoint point) { return shot.pixelColor((QPointF(point) * shot.devicePixelRatio()).toPoint()); };
    // The rest dimmed, channel by channel, once the fade-in has reached the screen.
    const QPoint dimmedPoint(screen.right() - 200, screen.bottom() - 300);
    const auto fullyDimmed = [&] { return dimmedWhite(at(dimmedPoint)); };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            return fullyDimmed();
        },
        10000))
        << at(dimmedPoint).name().toStdString();
    // The front window at full brightness in the hole.
    EXPECT_EQ(at(frontBounds->bottomLeft() + QPoint(20, -20)), QColor(Qt::white));
    // The companion stays above the dimming: its face's lime green is drawn undimmed.
    const QColor face = at(companion.panel()->geometry().center());
    EXPECT_GT(face.green(), 200) << face.name().toStdString();

    // A click on a dimmed point reaches the window below: the back window's button.
    tavlo::test::XTestClient pointer;
    const QPoint device = pointer.onScreen(back.window(), back.button() * shot.devicePixelRatio());
    const QPoint button = (QPointF(device) / shot.devicePixelRatio()).toPoint();
    ASSERT_FALSE(frontBounds->contains(button));
    ASSERT_FALSE(companion.panel()->geometry().contains(button));
    EXPECT_NE(at(button), QColor(Qt::white)) << "the button lies under the dimming";
    pointer.moveTo(device.x(), device.y());
    QTest::qWait(100);
    pointer.press();
    pointer.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return back.clicks() == 1; }, 20000));

    spotlight.stop();
    compositor.terminate();
    compositor.waitForFinished();
}

// xmessage, an X Toolkit program, sets no _NET_WM_PID on its window: nothing tells which process it belongs to.
std::optional<platform::DesktopWindow> messageWindow(const platform::DesktopWindows& windows) {
    for (const auto& window : windows.onScreenWindows())
        if (window.applicationClass == QStringLiteral("Xmessage") && window.bounds) return window;
    return std::nullopt;
}

bool sameColour(const QColor& one, const QColor& other) {
    return std::abs(one.red() - other.red()) <= 3 && std::abs(one.green() - other.green()) <= 3 &&
           std::abs(one.blue() - other.blue()) <= 3;
}

// A session started from the popover leaves that popover (with its countdown and its stop control) above the
// dimming, and the window the user works in clear even when its program does not say who it is.
TEST(SpotlightX11, KeepsTheOpenPopoverAboveTheDimmingAndClearsAWindowThatNamesNoProcess) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    platform::X11DesktopWindows windows;
    QProcess compositor;
    ASSERT_TRUE(startCompositor(compositor, windows));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    // A white window behind everything, so the dimming shows as a known colour.
    tavlo::test::InputFixtureProcess back(QString::fromUtf8(tavlo::build_paths::kInputFixture), QStringLiteral("Arka"),
                                          screen, Qt::white);
    ASSERT_TRUE(back.waitUntilReady());

    QProcess message;
    message.start(QStringLiteral("xmessage"),
                  {QStringLiteral("-geometry"),
                   QStringLiteral("%1x%2+%3+%4")
                       .arg(qRound(320 * ratio))
                       .arg(qRound(160 * ratio))
                       .arg(qRound(screen.width() / 2 * ratio))
                       .arg(qRound(120 * ratio)),
                   QStringLiteral("-bg"), QStringLiteral("white"), QStringLiteral("Calistigim pencere")});
    ASSERT_TRUE(message.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return messageWindow(windows).has_value(); }, 20000));
    const platform::DesktopWindow worked = *messageWindow(windows);
    ASSERT_EQ(worked.pid, 0) << "xmessage named its process";
    windows.activate(worked.id);
    platform::X11ActiveWindowWatch watch;
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.activeWindow() == worked.id; }, 20000));

    // The popover the session was started from, open at the bottom left, away from the message.
    platform::X11EscapeKey escape;
    VudePopover popover(platform::X11PointerWatch::shared(), escape, platform::X11CompositingWatch::shared(), nullptr);
    auto* content = new QLabel(QStringLiteral("Bitir"));
    content->setAlignment(Qt::AlignCenter);
    content->setAutoFillBackground(true);
    QPalette green = content->palette();
    green.setColor(QPalette::Window, QColor(40, 200, 90));
    content->setPalette(green);
    content->setFixedSize(240, 120);
    popover.present(content, QRect(screen.left() + 40, screen.bottom() - 320, 40, 40), VudeEdge::top);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popover, 20000));

    QImage shot;
    const auto at = [&](QPoint point) { return shot.pixelColor((QPointF(point) * shot.devicePixelRatio()).toPoint()); };
    const QPoint inPopover = content->mapToGlobal(QPoint(20, 20));
    const QPoint inMessage = worked.bounds->bottomRight() - QPoint(12, 12);
    const QPoint dimmedPoint(screen.right() - 40, screen.bottom() - 40);
    // Undimmed before the session: the popover, the message and the window behind (an earlier spotlight of this
    // process may still be fading out).
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            return sameColour(at(inPopover), QColor(40, 200, 90)) && sameColour(at(inMessage), Qt::white) &&
                   sameColour(at(dimmedPoint), Qt::white);
        },
        20000))
        << at(inPopover).name().toStdString() << " " << at(inMessage).name().toStdString() << " "
        << at(dimmedPoint).name().toStdString();

    ZiboFocusSpotlight spotlight({windows, watch, platform::X11WindowPinning::shared(),
                                  platform::X11ClickThrough::shared(), core::systemClock(), core::systemScheduler(),
                                  qint64(getpid()), nullptr});
    spotlight.start();
    ASSERT_TRUE(spotlight.running());
    ASSERT_TRUE(QTest::qWaitFor([&] { return spotlight.hole() && spotlight.hole()->contains(*worked.bounds); }, 20000));
    // Once the fade-in has reached the screen, the rest is dimmed.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            return dimmedWhite(at(dimmedPoint));
        },
        10000))
        << at(dimmedPoint).name().toStdString();
    shot.save(QDir(tavlo::test::screenshotFolder())
                  .filePath(QStringLiteral("spotlight-popover-and-xmessage%1.png").arg(ratio > 1 ? "@2x" : "")));
    EXPECT_TRUE(sameColour(at(inPopover), QColor(40, 200, 90))) << at(inPopover).name().toStdString();
    EXPECT_TRUE(sameColour(at(inMessage), Qt::white)) << at(inMessage).name().toStdString();

    spotlight.stop();
    message.kill();
    message.waitForFinished();
    compositor.terminate();
    compositor.waitForFinished();
}

}  // namespace
}  // namespace tavlo::vude::views
