#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "platform/linux/X11ClickThrough.h"
#include "platform/linux/X11DesktopWindows.h"
#include "platform/linux/X11SyntheticPointer.h"
#include "support/BuildPaths.h"
#include "support/InputFixtureProcess.h"

namespace tavlo::platform {
namespace {

// The input fixture's window, shown and made active; its bounds as the window list gives them.
class ActivePointerTarget {
public:
    explicit ActivePointerTarget(const QString& title)
        : fixture_(QString::fromUtf8(tavlo::build_paths::kInputFixture), title, QRect(200, 150, 400, 300), Qt::white) {
        if (!fixture_.waitUntilReady() || !fixture_.activate(windows_)) return;
        for (const DesktopWindow& window : windows_.onScreenWindowsInDevicePixels()) {
            if (window.id == fixture_.window()) deviceBounds_ = window.bounds;
        }
        for (const DesktopWindow& window : windows_.onScreenWindows()) {
            if (window.id == fixture_.window()) bounds_ = window.bounds;
        }
    }
    const std::optional<QRect>& bounds() const { return bounds_; }
    const std::optional<QRect>& deviceBounds() const { return deviceBounds_; }
    test::InputFixtureProcess& fixture() { return fixture_; }

private:
    X11DesktopWindows windows_;
    test::InputFixtureProcess fixture_;
    std::optional<QRect> bounds_;
    std::optional<QRect> deviceBounds_;
};

TEST(X11SyntheticPointer, ClicksAndDoubleClicksWhereItIsTold) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    const auto pointer = X11SyntheticPointer::connect();
    ASSERT_TRUE(pointer);
    ActivePointerTarget target(QStringLiteral("Fare"));
    const std::optional<QRect>& bounds = target.bounds();
    ASSERT_TRUE(bounds);
    test::InputFixtureProcess& fixture = target.fixture();
    const QPointF button = bounds->topLeft() + fixture.button();

    pointer->click(button, PointerButton::Left, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.clicks() == 1; }, 20000));
    pointer->click(button, PointerButton::Left, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.clicks() == 3; }, 20000));
    // A right click presses no button, nor does a left click outside the window. The window takes its input in
    // order: once the left click after them has clicked the button, they have come, and the window was told only
    // of the right one's press.
    const int presses = fixture.presses();
    pointer->click(button, PointerButton::Right, 1);
    pointer->click(bounds->topLeft() - QPointF(20, 20), PointerButton::Left, 1);
    pointer->click(button, PointerButton::Left, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fixture.clicks() > 3; }, 20000))
        << fixture.clicks() << " clicks; " << fixture.presses() - presses << " presses in the window since the right "
        << "click; active " << fixture.active();
    EXPECT_EQ(fixture.clicks(), 4);
    EXPECT_EQ(fixture.presses(), presses + 2);
}

// Accessibility places come in the screen's device pixels: a click there goes
// to the area's centre unconverted, and a place the pointer cannot reach, off
// the screen, gets no click.
TEST(X11SyntheticPointer, ClicksInsideADeviceAreaOnlyOnceThePointerIsThere) {
    const auto pointer = X11SyntheticPointer::connect();
    ASSERT_TRUE(pointer);
    ActivePointerTarget target(QStringLiteral("Alan"));
    const std::optional<QRect>& bounds = target.deviceBounds();
    ASSERT_TRUE(bounds);
    test::InputFixtureProcess& fixture = target.fixture();
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QPoint button = bounds->topLeft() + (QPointF(fixture.button()) * ratio).toPoint();

    const quint32 owner = fixture.window();
    EXPECT_EQ(pointer->clickInside(QRect(bounds->topLeft() + QPoint(5000, 5000), QSize(20, 20)), owner,
                                   PointerButton::Left, 1),
              AreaClick::Unreachable);
    EXPECT_EQ(pointer->clickInside(QRect(button - QPoint(2, 2), QSize(5, 5)), owner, PointerButton::Left, 1),
              AreaClick::Clicked);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.clicks() == 1; }, 20000)) << fixture.clicks();
}

// A window of another program lying over the place would take the click:
// nothing is pressed and the answer says the place is covered. A window
// that lets clicks through to the one below, as tavlo's own aura does,
// covers nothing.
TEST(X11SyntheticPointer, ClicksInsideAnAreaOnlyWhereTheOwnersWindowTakesTheClick) {
    const auto pointer = X11SyntheticPointer::connect();
    ASSERT_TRUE(pointer);
    ActivePointerTarget target(QStringLiteral("Örtülen"));
    ASSERT_TRUE(target.deviceBounds());
    test::InputFixtureProcess& fixture = target.fixture();
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QPoint centre = target.deviceBounds()->topLeft() + (QPointF(fixture.button()) * ratio).toPoint();
    const QRect button(centre - QPoint(2, 2), QSize(5, 5));

    X11DesktopWindows windows;
    test::InputFixtureProcess cover(QString::fromUtf8(tavlo::build_paths::kInputFixture), QStringLiteral("Örtü"),
                                    QRect(150, 100, 500, 400), Qt::red, test::InputFixtureProcess::Stacking::KeptAbove);
    ASSERT_TRUE(cover.waitUntilReady());
    ASSERT_TRUE(cover.activate(windows));
    EXPECT_EQ(pointer->clickInside(button, fixture.window(), PointerButton::Left, 1), AreaClick::Covered);
    // The same place is the cover's own, and its button lies there.
    EXPECT_EQ(pointer->clickInside(button, cover.window(), PointerButton::Left, 1), AreaClick::Clicked);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cover.clicks() == 1; }, 20000)) << cover.clicks();

    X11ClickThrough clickThrough;
    clickThrough.letClicksThrough(cover.window());
    // The window manager's frame follows the cover's input region once it hears of it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return pointer->clickInside(button, fixture.window(), PointerButton::Left, 1) == AreaClick::Clicked; },
        10000));
    // One click only: the covered one never reached the target, nor did this one the cover.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.clicks() == 1; }, 20000)) << fixture.clicks();
    EXPECT_EQ(cover.clicks(), 1);
}

}  // namespace
}  // namespace tavlo::platform
