#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QToolTip>

#include "island/NotchScreen.h"
#include "platform/memory/MemoryActiveWindowWatch.h"
#include "platform/memory/MemoryClickThrough.h"
#include "platform/memory/MemoryDesktopWindows.h"
#include "vude/ZiboFocusPreferences.h"
#include "vude/views/SpotlightHole.h"
#include "vude/views/ZiboFocusCompanion.h"
#include "vude/views/ZiboFocusSpotlight.h"
#include "vude_views/VudeFixture.h"

namespace tavlo::vude::views {
namespace {

using platform::DesktopWindow;
using namespace std::chrono_literals;

class CompanionTest : public ::testing::Test, public test::VudeFixture {
protected:
    QRect available() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // Time for every frame of a motion, stepped on the fake clock.
    void pass(std::chrono::milliseconds time) {
        for (auto spent = 0ms; spent < time; spent += 16ms) clock.advance(16ms);
    }

    ZiboFocusCompanion companion{*preferences, pinning, compositing,
                                 surfaces::SurfaceEnvironment{clock, clock, *preferences, faceAppearance}};
};

TEST_F(CompanionTest, ItOpensBottomRightUnlessASavedPlaceIsOnAScreen) {
    ZiboFocusPreferences::companionOrigin.write(*preferences, QJsonArray{-5000, -5000});
    companion.show();
    ASSERT_NE(companion.panel(), nullptr);
    const QRect frame = companion.panel()->geometry();
    EXPECT_EQ(frame.size(), QSize(190, 190));
    EXPECT_EQ(frame.right() + 1, available().right() + 1 - 24);
    EXPECT_EQ(frame.bottom() + 1, available().bottom() + 1 - 24);
    EXPECT_DOUBLE_EQ(companion.panel()->windowOpacity(), 0);
    pass(600ms);
    EXPECT_DOUBLE_EQ(companion.panel()->windowOpacity(), 1);
    companion.hide(false);
    pass(500ms);
    EXPECT_EQ(companion.panel(), nullptr);

    // Moved once shown, it is remembered and opens there next time.
    companion.show();
    pass(600ms);
    companion.panel()->move(100, 120);
    const QJsonArray saved = ZiboFocusPreferences::companionOrigin.read(*preferences);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0].toDouble(), 100);
    companion.hide(false);
    pass(500ms);
    companion.show();
    EXPECT_EQ(companion.panel()->pos(), QPoint(100, 120));
}

// A session that could not be saved is told over its companion, or over
// whatever else shows the session while no companion is there.
TEST_F(CompanionTest, ASessionNotSavedIsToldOverTheCompanionOrElsewhere) {
    const QString told = QStringLiteral(
        "Odak oturumu kaydedilemedi; oturum sürüyor ama Zibo yeniden açılırsa devam etmeyecek. Diskte yer açıp ya "
        "da ayar klasörünün yazılabilir olduğunu denetle.");
    const auto toldOver = [](const QWidget& widget) {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("QTipLabel") && window->isVisible())
                return window->geometry().intersects(widget.geometry());
        return false;
    };
    QWidget strip;
    strip.setGeometry(200, 200, 300, 60);
    strip.show();
    companion.tellSessionNotSaved(&strip);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible(); }, 20'000));
    EXPECT_EQ(QToolTip::text(), told);
    EXPECT_TRUE(toldOver(strip));
    QToolTip::hideText();

    companion.show();
    pass(600ms);
    companion.tellSessionNotSaved(&strip);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible() && toldOver(*companion.panel()); }, 20'000));
    EXPECT_EQ(QToolTip::text(), told);
    QToolTip::hideText();
}

TEST_F(CompanionTest, ACompletedSessionHopsThenLeavesAndANewStartMeanwhileGetsNoCompanion) {
    companion.show();
    pass(600ms);
    const QPoint start = companion.panel()->pos();
    companion.hide(true);
    pass(220ms);
    EXPECT_EQ(companion.panel()->pos(), start - QPoint(0, 26));
    pass(220ms);
    EXPECT_EQ(companion.panel()->pos(), start);
    // A new session's effects within the goodbye: the old panel is still there, so none is made.
    QWidget* leaving = companion.panel();
    companion.show();
    EXPECT_EQ(companion.panel(), leaving);
    pass(900ms + 500ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(companion.panel(), nullptr);
}

TEST(SpotlightHole, TheActiveApplicationsFrontWindowIsClearedWithItsFrame) {
    const qint64 own = 100;
    const QList<DesktopWindow> windows = {
        {1, "panel", 20, QRect(0, 0, 1280, 30), 7},
        {2, "editor", 0, QRect(10, 50, 100, 60), 42},
        {3, "editor", 0, QRect(200, 200, 600, 400), 42, {}, {}, QMargins(2, 24, 2, 2)},
        {4, "tavlo", 0, QRect(0, 600, 500, 200), own},
        {5, "tiny", 0, QRect(0, 0, 121, 80), 55},
    };
    const std::optional<QRect> previous = QRect(1, 2, 3, 4);
    // The editor's small window is passed over for its large one, frame and all.
    EXPECT_EQ(spotlightHole(windows, 2, own, previous), QRect(198, 176, 604, 426));
    // This program in front: the hole stays where it was.
    EXPECT_EQ(spotlightHole(windows, 4, own, previous), previous);
    EXPECT_EQ(spotlightHole(windows, 0, own, previous), previous);
    // Only windows of 80 high or less: no hole at all.
    EXPECT_EQ(spotlightHole(windows, 5, own, previous), std::nullopt);
}

// A window that names no process (an X client that sets no _NET_WM_PID) is cleared by itself, never
// together with other windows that name none.
TEST(SpotlightHole, AnActiveWindowThatNamesNoProcessIsClearedByItsOwnFrame) {
    const qint64 own = 100;
    const QList<DesktopWindow> windows = {
        {1, "big", 0, QRect(0, 0, 900, 700), 0},
        {2, "message", 0, QRect(300, 300, 240, 120), 0, {}, {}, QMargins(1, 20, 1, 1)},
        {3, "small", 0, QRect(10, 10, 100, 60), 0},
        {4, "above", 4, QRect(0, 0, 400, 400), 0},
        {5, "unmeasured", 0, std::nullopt, 0},
    };
    const std::optional<QRect> previous = QRect(1, 2, 3, 4);
    EXPECT_EQ(spotlightHole(windows, 2, own, previous), QRect(299, 280, 242, 141));
    EXPECT_EQ(spotlightHole(windows, 3, own, previous), std::nullopt);
    EXPECT_EQ(spotlightHole(windows, 4, own, previous), std::nullopt);
    EXPECT_EQ(spotlightHole(windows, 5, own, previous), std::nullopt);
}

TEST_F(CompanionTest, TheSpotlightDimsAroundTheFrontWindowOnlyUnderACompositor) {
    platform::MemoryDesktopWindows windows;
    platform::MemoryActiveWindowWatch watch;
    int raised = 0;
    platform::MemoryClickThrough clickThrough;
    ZiboFocusSpotlight spotlight({windows, watch, pinning, clickThrough, clock, clock, 100, [&] { ++raised; }});
    windows.compositing = false;
    spotlight.start();
    EXPECT_FALSE(spotlight.running());

    windows.compositing = true;
    windows.windows = {{3, "editor", 0, QRect(200, 200, 600, 400), 42}};
    watch.activate(3);
    spotlight.start();
    ASSERT_TRUE(spotlight.running());
    EXPECT_EQ(raised, 1);
    const QList<SpotlightPanel*> panels = spotlight.panels();
    ASSERT_EQ(panels.size(), QGuiApplication::screens().size());
    EXPECT_TRUE(panels.first()->windowFlags().testFlag(Qt::WindowTransparentForInput));
    // Once shown, the window manager's frame lets clicks through too.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panels.first(), 20'000));
    EXPECT_EQ(clickThrough.windows.count(quint32(panels.first()->winId())), 1);
    EXPECT_EQ(panels.first()->hole(), QRect(200, 200, 600, 400).translated(-panels.first()->pos()));

    // Followed as the desktop announces: a move of the active window.
    windows.windows = {{3, "editor", 0, QRect(250, 210, 600, 400), 42}};
    emit watch.windowsChanged();
    EXPECT_EQ(spotlight.hole(), QRect(250, 210, 600, 400));

    const QImage image = panels.first()->grab().toImage();
    const QColor dimmed = image.pixelColor(5, 5);
    EXPECT_NEAR(dimmed.alphaF(), 0.66, 0.01);
    EXPECT_EQ(image.pixelColor(QRect(250, 210, 600, 400).translated(-panels.first()->pos()).center()).alpha(), 0);

    const QList<QPointer<SpotlightPanel>> fading(panels.begin(), panels.end());
    spotlight.stop();
    EXPECT_FALSE(spotlight.running());
    EXPECT_EQ(spotlight.hole(), std::nullopt);
    // The panels fade out, then go.
    pass(450ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto& panel : fading) EXPECT_TRUE(panel.isNull());
}

}  // namespace
}  // namespace tavlo::vude::views
