#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "platform/linux/X11ActiveWindowWatch.h"
#include "platform/linux/X11DesktopWindows.h"
#include "support/BuildPaths.h"
#include "support/InputFixtureProcess.h"

namespace tavlo::platform {
namespace {

// Each activation the window manager makes is announced, with nobody asking.
TEST(X11ActiveWindowWatch, AnnouncesEachWindowTheWindowManagerActivates) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    X11DesktopWindows windows;
    X11ActiveWindowWatch watch;
    QSignalSpy changes(&watch, &ActiveWindowWatch::activeWindowChanged);
    test::InputFixtureProcess first(QString::fromUtf8(tavlo::build_paths::kInputFixture), QStringLiteral("Birinci"),
                                    QRect(40, 40, 300, 200), QColor(Qt::white));
    test::InputFixtureProcess second(QString::fromUtf8(tavlo::build_paths::kInputFixture), QStringLiteral("İkinci"),
                                     QRect(400, 300, 300, 200), QColor(Qt::gray));
    ASSERT_TRUE(first.waitUntilReady());
    ASSERT_TRUE(second.waitUntilReady());
    ASSERT_TRUE(test::waitUntilListed(windows, first.window()));
    ASSERT_TRUE(test::waitUntilListed(windows, second.window()));

    for (const quint32 window : {first.window(), second.window(), first.window()}) {
        // On a loaded server the manager may still be focusing a window mapped just before: ask again until it holds.
        bool active = false;
        for (int attempt = 0; attempt < 10 && !active; ++attempt) {
            windows.activate(window);
            active = QTest::qWaitFor([&] { return watch.activeWindow() == window; }, 1000);
        }
        EXPECT_TRUE(active);
        ASSERT_FALSE(changes.isEmpty());
        EXPECT_EQ(changes.constLast().at(0).toUInt(), window);
    }
}

// The window manager's stacking list changes as a window is mapped, raised
// and unmapped: each change is announced, and a still desktop announces nothing.
TEST(X11ActiveWindowWatch, AnnouncesWindowsMappedRaisedAndUnmapped) {
    X11DesktopWindows windows;
    X11ActiveWindowWatch watch;
    QSignalSpy changes(&watch, &ActiveWindowWatch::windowsChanged);
    const auto frontWindow = [&] {
        const QList<DesktopWindow> listed = windows.onScreenWindows();
        return listed.isEmpty() ? 0u : listed.constFirst().id;
    };
    test::InputFixtureProcess first(QString::fromUtf8(tavlo::build_paths::kInputFixture), QStringLiteral("Birinci"),
                                    QRect(40, 40, 300, 200), QColor(Qt::white));
    ASSERT_TRUE(first.waitUntilReady());
    ASSERT_TRUE(test::waitUntilListed(windows, first.window()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !changes.isEmpty(); }, 5000)) << "mapped";

    // Once the window manager is done with the new window, nothing more is announced.
    QTest::qWait(500);
    changes.clear();
    QTest::qWait(1000);
    EXPECT_TRUE(changes.isEmpty()) << changes.size() << " announcements of a still desktop";

    test::InputFixtureProcess second(QString::fromUtf8(tavlo::build_paths::kInputFixture), QStringLiteral("İkinci"),
                                     QRect(200, 150, 300, 200), QColor(Qt::gray));
    ASSERT_TRUE(second.waitUntilReady());
    ASSERT_TRUE(test::waitUntilListed(windows, second.window()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !changes.isEmpty(); }, 5000)) << "mapped";

    // Raised: the first window comes to the front of the stacking list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frontWindow() == second.window(); }, 5000));
    changes.clear();
    bool raised = false;
    for (int attempt = 0; attempt < 10 && !raised; ++attempt) {
        windows.activate(first.window());
        raised = QTest::qWaitFor([&] { return frontWindow() == first.window(); }, 1000);
    }
    ASSERT_TRUE(raised);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !changes.isEmpty(); }, 5000)) << "raised";

    changes.clear();
    second.hide();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QList<DesktopWindow> listed = windows.onScreenWindows();
            return std::none_of(listed.begin(), listed.end(),
                                [&](const DesktopWindow& window) { return window.id == second.window(); });
        },
        5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !changes.isEmpty(); }, 5000)) << "unmapped";
}

}  // namespace
}  // namespace tavlo::platform
