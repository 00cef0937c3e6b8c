#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cstring>

#include "core/Clock.h"
#include "island/MokuIslandPreferences.h"
#include "island/MokuIslandTab.h"
#include "platform/linux/X11CompositingWatch.h"
#include "platform/linux/X11DesktopWindows.h"
#include "platform/linux/X11SyntheticKeyboard.h"
#include "platform/linux/X11WindowPinning.h"
#include "support/ApplicationsTree.h"
#include "support/BuildPaths.h"
#include "support/InputFixtureProcess.h"
#include "support/PaintCounter.h"
#include "support/RepaintRequests.h"
#include "support/ScreenshotFolder.h"
#include "support/XTestClient.h"
#include "surfaces/ZiboFace.h"
#include "ui/SchemePalette.h"
#include "vude/ZiboVudePlacement.h"
#include "vude/views/VudeNotifications.h"
#include "vude/views/VudePopover.h"
#include "vude/views/ZiboVudeLocal.h"
#include "vude_views/VudeFixture.h"
#include "vude_views_x11/VudeX11Fixture.h"

namespace tavlo::vude::views {
namespace {

using stripLayout::Control;

class VudePanelX11 : public ::testing::Test, public test::VudeX11Fixture {
protected:
    VudePanelX11() {
        // Two drawers and two pinned applications, each with its own icon.
        pocket.createDrawer(QStringLiteral("Proje"));
        for (const char* name : {"editor", "terminal"}) {
            const QString path = tavlo::test::ApplicationsTree::write(tree.userFolder() + "/" + name + ".desktop",
                                                                      tavlo::test::ApplicationsTree::entry(name));
            applications.add(QUrl::fromLocalFile(path));
            QPixmap icon(25, 25);
            icon.fill(QColor(40, 120, 220));
            workspace.applicationIcons.insert(path, QIcon(icon));
        }
    }

    // Shown, and where the window manager put it as Qt maps points.
    bool shownInPlace() {
        if (!QTest::qWaitForWindowExposed(local.panel(), 20'000)) return false;
        return QTest::qWaitFor(
            [&] {
                const QPoint origin = strip()->mapToGlobal(QPoint(0, 0));
                return origin == local.panel()->pos() && !origin.isNull();
            },
            5000);
    }
    QRect available() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // The strip inside the panel.
    ZiboVudeStrip* strip() const { return local.panel()->findChild<ZiboVudeStrip*>(); }
    QPointF onScreen(Control control, int index = 0) const {
        return QPointF(strip()->mapToGlobal(QPointF(0, 0))) + strip()->controlRect(control, index).center();
    }

    tavlo::test::ApplicationsTree tree{environment};
    platform::X11DesktopWindows windows;
};

TEST_F(VudePanelX11, TheStripStandsAtTheBottomCentreStickyAndShapedWithoutACompositor) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    ASSERT_FALSE(windows.composited());
    local.show();
    QWidget* panel = local.panel();
    ASSERT_TRUE(shownInPlace());
    const quint32 id = quint32(panel->winId());
    // On every desktop: openbox keeps such a window at desktop 0xFFFFFFFF, and it stays mapped on another desktop.
    // The pinning comes over an X connection of its own, which the window manager may read after the mapping.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pointer.desktopOf(id) == 0xFFFFFFFFu; }, 20000))
        << "desktop " << pointer.desktopOf(id).value_or(0);
    pointer.showDesktop(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pointer.currentDesktop() == 1u; }, 20000));
    QTest::qWait(200);
    EXPECT_TRUE(pointer.viewable(id));
    pointer.showDesktop(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pointer.currentDesktop() == 0u; }, 20000));

    // The frame of the placement rules: a row 62 high, centred, 14 above the visible bottom.
    const QRect frame = panel->geometry();
    EXPECT_EQ(frame.height(), 62);
    EXPECT_NEAR(frame.center().x(), available().center().x(), 1);
    EXPECT_EQ(frame.bottom() + 1, available().bottom() + 1 - 14);

    QTest::qWait(300);
    const QImage shot =
        QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
    shot.save(QDir(tavlo::test::screenshotFolder())
                  .filePath(QGuiApplication::primaryScreen()->devicePixelRatio() > 1 ? "vude-panel-x11@2x.png"
                                                                                     : "vude-panel-x11.png"));
    const double ratio = shot.devicePixelRatio();
    const auto pixel = [&](QPointF logical) { return shot.pixelColor((logical * ratio).toPoint()); };
    const QColor body = ui::fusionPalette(ColorScheme::light).color(QPalette::Window);
    EXPECT_EQ(pixel({frame.width() / 2.0, 5}), body);
    // Without a compositor the shape cuts the corners: the black root shows there.
    EXPECT_EQ(pixel({1, 1}), QColor(Qt::black));
    // The two pinned icons are drawn.
    const QRectF icon = strip()->controlRect(Control::application, 1);
    EXPECT_EQ(pixel(icon.center()), QColor(40, 120, 220));
}

// The resting face's frames go into the panel's picture on the X server without a repaint of the panel, which on X
// first waits for the server: after each step the screen shows the face as a repaint draws it over the strip's body,
// and the face rises, rests, sinks and blinks there.
TEST_F(VudePanelX11, TheRestingFaceMovesOnScreenWithoutRepaintingThePanel) {
    ASSERT_FALSE(compositingWatch.composited());
    faceAppearance.setReduceMotion(false);
    local.show();
    QWidget* panel = local.panel();
    ASSERT_TRUE(shownInPlace());
    auto* face = strip()->findChild<surfaces::ZiboFace*>();
    ASSERT_NE(face, nullptr);
    ASSERT_TRUE(face->isAnimating());
    const QRect area(face->mapTo(panel, QPoint()), face->size());
    const double ratio = panel->devicePixelRatioF();
    const auto onScreen = [&] {
        const QRect frame = panel->geometry();
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, frame.x() + area.x(), frame.y() + area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // The face's area as a repaint of the panel draws it (the strip's body under the face is opaque).
    const auto repainted = [&] { return panel->grab(area).toImage().convertToFormat(QImage::Format_RGB32); };
    // The first frame, drawn as the panel was shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return onScreen() == repainted(); }, 5000));

    tavlo::test::RepaintRequests repaints(*panel);
    tavlo::test::PaintCounter frames(*face);
    QList<QImage> pictures{onScreen()};
    // A blink's whole round, 4.2 s, at 30 frames a second: a bob and a half, and one blink.
    for (int frame = 0; frame < 126; ++frame) {
        const int paintsBefore = frames.paints;
        clock.advance(surfaces::characterFrameInterval);
        QCoreApplication::processEvents();
        if (frames.paints == paintsBefore) continue;
        SCOPED_TRACE(frame);
        const QImage due = repainted();
        ASSERT_TRUE(QTest::qWaitFor([&] { return onScreen() == due; }, 5000)) << "the screen shows the new frame";
        if (pictures.contains(due)) continue;
        pictures.append(due);
        // The first step, for a reviewer.
        if (pictures.size() == 2) {
            const QRect shown = panel->geometry();
            QGuiApplication::primaryScreen()
                ->grabWindow(0, shown.x(), shown.y(), shown.width(), shown.height())
                .save(QDir(tavlo::test::screenshotFolder())
                          .filePath(ratio > 1 ? "vude-face-step-x11@2x.png" : "vude-face-step-x11.png"));
        }
    }
    EXPECT_EQ(repaints.count, 0) << "no frame of the face repaints the panel";
    // Up, at rest, down, and the blink.
    EXPECT_GE(pictures.size(), 4);
}

// Without a compositing manager a translucent window shows black wherever it paints nothing opaque: every pixel the
// strip's cut keeps is painted, its rim in the body's colour, and a white window beneath shows around the cut.
TEST_F(VudePanelX11, WithoutACompositorEveryPixelTheStripsCutKeepsIsPainted) {
    ASSERT_FALSE(compositingWatch.composited());
    tavlo::test::InputFixtureProcess beneath(QString::fromUtf8(tavlo::build_paths::kInputFixture),
                                             QStringLiteral("Alt"), QGuiApplication::primaryScreen()->geometry(),
                                             Qt::white);
    ASSERT_TRUE(beneath.waitUntilReady());
    local.show();
    QWidget* panel = local.panel();
    ASSERT_TRUE(shownInPlace());
    const QRegion cut = panel->mask();
    ASSERT_FALSE(cut.isEmpty());
    const QRect frame = panel->geometry();
    const QColor body = ui::fusionPalette(ColorScheme::light).color(QPalette::Window);
    QImage shot;
    const auto shown = [&] {
        shot = QGuiApplication::primaryScreen()
                   ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                   .toImage()
                   .convertToFormat(QImage::Format_RGB32);
        const double ratio = shot.devicePixelRatio();
        return shot.pixelColor(QPoint(frame.width() / 2, 5) * ratio) == body &&
               shot.pixelColor(QPoint(0, 0)) == QColor(Qt::white);
    };
    ASSERT_TRUE(QTest::qWaitFor(shown, 20000));
    const double ratio = shot.devicePixelRatio();
    shot.save(QDir(tavlo::test::screenshotFolder())
                  .filePath(ratio > 1 ? "vude-panel-cut-x11@2x.png" : "vude-panel-cut-x11.png"));
    // The band along the cut's edge, where no control is drawn.
    const QRect inner = panel->rect().adjusted(8, 8, -8, -8);
    int rim = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QPoint logical(int(x / ratio), int(y / ratio));
            const QColor seen = shot.pixelColor(x, y);
            if (!cut.contains(logical)) {
                ASSERT_EQ(seen, QColor(Qt::white)) << "outside the cut at " << x << ',' << y;
            } else if (!inner.contains(logical)) {
                ++rim;
                ASSERT_EQ(seen, body) << "unpainted inside the cut at " << x << ',' << y << " of " << shot.width()
                                      << "×" << shot.height();
            }
        }
    EXPECT_GT(rim, 0);
}

TEST_F(VudePanelX11, TheFocusedWindowKeepsTheKeyboardThroughShowAndClicksOnTheStrip) {
    tavlo::test::InputFixtureProcess fixture(QString::fromUtf8(tavlo::build_paths::kInputFixture),
                                             QStringLiteral("Yazı"), QRect(100, 100, 400, 300), Qt::white);
    ASSERT_TRUE(fixture.waitUntilReady());
    ASSERT_TRUE(fixture.activate(windows));
    auto keyboard = platform::X11SyntheticKeyboard::connect(core::systemScheduler());
    ASSERT_TRUE(keyboard);
    keyboard->type(QStringLiteral("abc"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fixture.text() == QStringLiteral("abc"); }, 20000));

    local.show();
    ASSERT_TRUE(shownInPlace());
    pointer.click(onScreen(Control::meet));
    EXPECT_TRUE(QTest::qWaitFor([&] { return strip()->popover() != nullptr; }, 20000));
    pointer.click(onScreen(Control::widgets));
    EXPECT_TRUE(QTest::qWaitFor([&] { return strip()->destination() == ZiboVudeDestination::day(); }, 20000));
    QTest::qWait(300);
    EXPECT_EQ(windows.activeWindow(), fixture.window());
    EXPECT_TRUE(fixture.active());

    keyboard->type(QStringLiteral("def"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.text() == QStringLiteral("abcdef"); }, 20000))
        << fixture.text().toStdString();
}

// Clicked straight from one popover's button to another's, each popover stands beside its own button inside the
// screen, with its arrow drawn at the button's middle.
TEST_F(VudePanelX11, APopoverOpenedStraightFromAnotherStandsBesideItsButtonWithItsArrowThere) {
    local.show();
    ASSERT_TRUE(shownInPlace());
    const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    ASSERT_FALSE(compositingWatch.composited());
    struct Step {
        const char* name;
        Control button;
        int index;
        ZiboVudeDestination destination;
    };
    const Step steps[] = {
        {"widgets", Control::widgets, 0, ZiboVudeDestination::day()},
        {"widgets → bell", Control::notifications, 0,
         ZiboVudeDestination::surface(island::MokuIslandTab::notifications)},
        {"bell → meeting", Control::meet, 0, ZiboVudeDestination::surface(island::MokuIslandTab::meet)},
        {"meeting → widgets", Control::widgets, 0, ZiboVudeDestination::day()},
        {"widgets → drawer", Control::drawer, 1, ZiboVudeDestination::drawer(pocket.drawers().at(1).id)},
        {"drawer → drawer", Control::drawer, 0, ZiboVudeDestination::drawer(QStringLiteral("inbox"))},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        pointer.click(onScreen(step.button, step.index));
        ASSERT_TRUE(QTest::qWaitFor([&] { return strip()->destination() == step.destination; }, 20000));
        VudePopover* popover = strip()->popover();
        ASSERT_NE(popover, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popover, 20'000));
        const QRectF local = strip()->controlRect(step.button, step.index);
        const QRect button(strip()->mapToGlobal(local.topLeft().toPoint()), local.size().toSize());
        // Where the window manager keeps it, once the content has its size.
        const auto placed = [&] {
            const QRect frame = popover->geometry();
            return frame.bottom() + 1 == button.top() - 2 && frame.height() > VudePopover::arrowDepth + 50;
        };
        EXPECT_TRUE(QTest::qWaitFor(placed, 20000))
            << popover->x() << "," << popover->y() << " " << popover->width() << "×" << popover->height();
        const QRect frame = popover->geometry();
        // At a ratio of 2 the meeting popover is wider than the screen: it then starts at the screen's left edge.
        if (frame.width() <= available().width()) {
            EXPECT_TRUE(available().contains(frame));
        } else {
            EXPECT_EQ(frame.left(), available().left());
        }
        EXPECT_EQ(frame.size(), popover->content()->size() + QSize(0, VudePopover::arrowDepth));
        if (frame.left() > available().left() && frame.right() < available().right()) {
            EXPECT_LE(std::abs(frame.center().x() - button.center().x()), 1);
        }

        // The arrow at the button's middle, where the window is cut to it (nothing composites here); beside it, in
        // the band along the strip, the strip shows.
        const QPoint tip = button.center() - frame.topLeft();
        const int bandY = frame.height() - VudePopover::arrowDepth / 2;
        EXPECT_TRUE(popover->mask().contains(QPoint(tip.x(), bandY)));
        EXPECT_FALSE(
            popover->mask().contains(QPoint(tip.x() < frame.width() / 2 ? tip.x() + 40 : tip.x() - 40, bandY)));
        QTest::qWait(200);
        const QImage shot = QGuiApplication::primaryScreen()
                                ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                                .toImage();
        if (step.button == Control::notifications) {
            shot.save(QDir(tavlo::test::screenshotFolder())
                          .filePath(ratio > 1 ? "vude-popover-bell-after-widgets-x11@2x.png"
                                              : "vude-popover-bell-after-widgets-x11.png"));
        }
    }
}

TEST_F(VudePanelX11, AGripDragReleasedNearTheLeftEdgeMakesAColumnThere) {
    local.show();
    QWidget* panel = local.panel();
    ASSERT_TRUE(shownInPlace());
    const QRect start = panel->geometry();
    const QPointF grip = onScreen(Control::grip);
    // Released with the panel 20 from the left and 30 from the bottom of the inset visible frame.
    const QPointF origin(available().left() + 14 + 20, available().bottom() + 1 - 14 - 30 - start.height());
    const QPointF release = grip + (origin - QPointF(start.topLeft()));

    // The pointer rests on the grip, as the application sees it, before the press.
    pointer.moveTo(grip);
    ASSERT_TRUE(QTest::qWaitFor([&] { return (QCursor::pos() - grip.toPoint()).manhattanLength() <= 1; }, 20000));
    QTest::qWait(100);
    pointer.press();
    ASSERT_TRUE(QTest::qWaitFor([&] { return local.dragging(); }, 20000));
    for (int step = 1; step <= 10; ++step) {
        pointer.moveTo(grip + (release - grip) * step / 10.0);
        QTest::qWait(20);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return (panel->pos() - origin.toPoint()).manhattanLength() <= 2; }, 20000))
        << panel->x() << "," << panel->y();
    pointer.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !local.dragging(); }, 20000));
    EXPECT_EQ(preferences->string(vudePreferences::placementKey.name), QStringLiteral("left"));
    EXPECT_EQ(panel->width(), 72);
    EXPECT_EQ(panel->x(), available().left() + 14);
    EXPECT_TRUE(strip()->vertical());
}

// Away from its applications, a right click anywhere on the strip, its grip too, asks for the status menu where it was
// pressed: on a desktop without a tray it is the way to the program's commands.
TEST_F(VudePanelX11, ARightClickOnTheGripAsksForTheStatusMenuAsElsewhereOnTheStrip) {
    local.show();
    ASSERT_TRUE(shownInPlace());
    QList<QPoint> asked;
    bus.observe(vudeNotifications::statusMenu, local.panel(),
                [&](const core::Notification& notification) { asked.append(notification.object.toPoint()); });
    QList<QPoint> pressed;
    for (const Control control : {Control::grip, Control::face, Control::settings}) {
        const QPointF at = onScreen(control);
        ASSERT_TRUE(pointer.reach(at));
        pointer.press(3);
        pointer.release(3);
        pressed.append(at.toPoint());
        EXPECT_TRUE(QTest::qWaitFor([&] { return asked.size() == pressed.size(); }, 20000))
            << "control " << int(control) << " opened no status menu";
        if (asked.size() < pressed.size()) asked.append(QPoint());
    }
    // At scale 2 a half point of the place reached lands on a whole device pixel, which maps back a point either way.
    ASSERT_EQ(asked.size(), pressed.size());
    for (qsizetype i = 0; i < pressed.size(); ++i)
        EXPECT_LE((asked[i] - pressed[i]).manhattanLength(), 1)
            << "asked at " << asked[i].x() << "," << asked[i].y() << ", pressed at " << pressed[i].x() << ","
            << pressed[i].y();
}

// Another program drags a file over a drawer button of the shown strip. With
// "mokuIslandAutoShelf" missing the drawer's popover opens while the drag
// hovers; with it false none opens. The drop lands in that drawer either way.
TEST_F(VudePanelX11, AFileDraggedOverADrawerButtonOpensItsPopoverAndLandsInTheDrawer) {
    local.show();
    ASSERT_TRUE(shownInPlace());
    const int index = 1;
    const QString drawer = pocket.drawers().at(index).id;
    ASSERT_EQ(pocket.drawers().at(index).title(), QStringLiteral("Proje"));
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "mokuIslandAutoShelf missing" : "mokuIslandAutoShelf false");
        if (!opens) preferences->set(QString::fromLatin1(island::MokuIslandPreferences::autoShelf), false);
        const QString name = opens ? QStringLiteral("rapor.pdf") : QStringLiteral("sunum.pdf");
        const QString file = environment.homeDir() + QStringLiteral("/") + name;
        QFile(file).open(QIODevice::WriteOnly);
        QProcess source;
        source.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        source.start(QString::fromUtf8(tavlo::build_paths::kDragSource),
                     {QStringLiteral("one"), QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("200"),
                      QStringLiteral("150"), file});
        ASSERT_TRUE(QTest::qWaitFor([&] { return source.canReadLine() && source.readLine() == "ready\n"; }, 20000));

        const QPointF start(200, 175);
        pointer.moveTo(start);
        ASSERT_TRUE(QTest::qWaitFor([&] { return (QCursor::pos() - start.toPoint()).manhattanLength() <= 1; }, 20000));
        // A press the loaded server hands the source before its window takes input is lost: press again.
        bool dragging = false;
        for (int attempt = 0; attempt < 3 && !dragging; ++attempt) {
            if (attempt > 0) pointer.release();
            pointer.press();
            dragging = QTest::qWaitFor([&] { return source.canReadLine() && source.readLine() == "dragging\n"; }, 5000);
        }
        ASSERT_TRUE(dragging) << "the source never started its drag";

        // Over the drawer button in steps; the source tells each position as the pointer moves.
        const QPointF button = onScreen(Control::drawer, index);
        for (int step = 1; step <= 10; ++step) {
            pointer.moveTo(start + (button - start) * step / 10.0);
            QTest::qWait(20);
        }
        int wiggle = 0;
        const auto hover = [&] {
            pointer.moveTo(button + QPointF(++wiggle % 2 == 0 ? 1 : -1, 0));
            return strip()->popover() != nullptr;
        };
        if (opens) {
            EXPECT_TRUE(QTest::qWaitFor(hover, 10000)) << "no popover opened";
            EXPECT_EQ(strip()->destination(), ZiboVudeDestination::drawer(drawer));
        } else {
            EXPECT_FALSE(QTest::qWaitFor(hover, 1500)) << "a popover opened";
            EXPECT_EQ(strip()->destination(), std::nullopt);
        }
        pointer.release();
        EXPECT_TRUE(QTest::qWaitFor([&] { return source.canReadLine() && source.readLine() == "finished\n"; }, 20000));
        const auto landed = [&] {
            for (const auto& item : pocket.items())
                if (item.title() == name) return item.drawer() == drawer;
            return false;
        };
        EXPECT_TRUE(QTest::qWaitFor(landed, 10000)) << "the drop did not land in the drawer";
        bus.post(vudeNotifications::dismiss);
        source.kill();
        source.waitForFinished(5000);
    }
}

}  // namespace
}  // namespace tavlo::vude::views
