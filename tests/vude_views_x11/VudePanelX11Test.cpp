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
#include "platform/linux/X11DesktopWindows.h"
#include "platform/linux/X11SyntheticKeyboard.h"
#include "platform/linux/X11WindowPinning.h"
#include "support/ApplicationsTree.h"
#include "support/InputFixtureProcess.h"
#include "support/ScreenshotFolder.h"
#include "support/XTestClient.h"
#include "vude/VudePalette.h"
#include "vude/ZiboVudePlacement.h"
#include "vude/views/VudeNotifications.h"
#include "vude/views/VudePopover.h"
#include "vude/views/ZiboVudeLocal.h"
#include "vude_views/VudeFixture.h"

namespace tavlo::vude::views {
namespace {

using stripLayout::Control;

// Presses, moves and releases the pointer as another X client, and reads what the window manager keeps.
class XTestPointer : public tavlo::test::XTestClient {
public:
    // Logical points become device pixels by the screen's ratio.
    void moveTo(QPointF logical) {
        const QPointF device = logical * QGuiApplication::primaryScreen()->devicePixelRatio();
        XTestClient::moveTo(qRound(device.x()), qRound(device.y()));
    }
    void click(QPointF logical) {
        moveTo(logical);
        QTest::qWaitFor([&] { return (QCursor::pos() - logical.toPoint()).manhattanLength() <= 1; }, 5000);
        QTest::qWait(50);
        press();
        QTest::qWait(30);
        release();
    }

    // The window's _NET_WM_DESKTOP, as the window manager keeps it.
    std::optional<quint32> desktopOf(quint32 window) { return desktopOfProperty(window, "_NET_WM_DESKTOP"); }
    // Asks the window manager, as a pager would, to show another desktop.
    void showDesktop(quint32 desktop) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = root();
        event.type = atom("_NET_CURRENT_DESKTOP");
        event.data.data32[0] = desktop;
        xcb_send_event(connection(), 0, root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(connection());
    }
    std::optional<quint32> currentDesktop() { return desktopOfProperty(root(), "_NET_CURRENT_DESKTOP"); }
    bool viewable(quint32 window) {
        auto* reply =
            xcb_get_window_attributes_reply(connection(), xcb_get_window_attributes(connection(), window), nullptr);
        const bool result = reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return result;
    }

private:
    std::optional<quint32> desktopOfProperty(quint32 window, const char* name) {
        auto* reply = xcb_get_property_reply(
            connection(), xcb_get_property(connection(), 0, window, atom(name), XCB_ATOM_CARDINAL, 0, 1), nullptr);
        std::optional<quint32> value;
        if (reply != nullptr && xcb_get_property_value_length(reply) == 4)
            value = *static_cast<const quint32*>(xcb_get_property_value(reply));
        std::free(reply);
        return value;
    }
};

class VudePanelX11 : public ::testing::Test, public test::VudeFixture {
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
        if (!QTest::qWaitForWindowExposed(local.panel())) return false;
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
    XTestPointer pointer;
    ZiboVudeLocal local{{*preferences, clock, bus, pocket, applications, weather, appearance, model,
                         platform::X11WindowPinning::shared(), controls, [this] { return windows.composited(); }},
                        {[this](VudeOwner& owner) -> QWidget* { return new ZiboVudeStrip(stripServices(), owner); },
                         [] { return new QWidget; }, [](const QString&) { return new QWidget; }}};
};

TEST_F(VudePanelX11, TheStripStandsAtTheBottomCentreStickyAndShapedWithoutACompositor) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    ASSERT_FALSE(windows.composited());
    local.show();
    QWidget* panel = local.panel();
    ASSERT_TRUE(shownInPlace());
    const quint32 id = quint32(panel->winId());
    // On every desktop: openbox keeps such a window at desktop 0xFFFFFFFF, and it stays mapped on another desktop.
    EXPECT_EQ(pointer.desktopOf(id), 0xFFFFFFFFu);
    pointer.showDesktop(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pointer.currentDesktop() == 1u; }, 5000));
    QTest::qWait(200);
    EXPECT_TRUE(pointer.viewable(id));
    pointer.showDesktop(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pointer.currentDesktop() == 0u; }, 5000));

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
    const QColor body = fusionPalette(ColorScheme::light).color(QPalette::Window);
    EXPECT_EQ(pixel({frame.width() / 2.0, 5}), body);
    // Without a compositor the shape cuts the corners: the black root shows there.
    EXPECT_EQ(pixel({1, 1}), QColor(Qt::black));
    // The two pinned icons are drawn.
    const QRectF icon = strip()->controlRect(Control::application, 1);
    EXPECT_EQ(pixel(icon.center()), QColor(40, 120, 220));
}

TEST_F(VudePanelX11, TheFocusedWindowKeepsTheKeyboardThroughShowAndClicksOnTheStrip) {
    tavlo::test::InputFixtureProcess fixture(QStringLiteral(TAVLO_INPUT_FIXTURE), QStringLiteral("Yazı"),
                                             QRect(100, 100, 400, 300), Qt::white);
    ASSERT_TRUE(fixture.waitUntilReady());
    ASSERT_TRUE(fixture.activate(windows));
    auto keyboard = platform::X11SyntheticKeyboard::connect(core::systemScheduler());
    ASSERT_TRUE(keyboard);
    keyboard->type(QStringLiteral("abc"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fixture.text() == QStringLiteral("abc"); }, 5000));

    local.show();
    ASSERT_TRUE(shownInPlace());
    pointer.click(onScreen(Control::meet));
    EXPECT_TRUE(QTest::qWaitFor([&] { return strip()->popover() != nullptr; }, 5000));
    pointer.click(onScreen(Control::widgets));
    EXPECT_TRUE(QTest::qWaitFor([&] { return strip()->destination() == ZiboVudeDestination::day(); }, 5000));
    QTest::qWait(300);
    EXPECT_EQ(windows.activeWindow(), fixture.window());
    EXPECT_TRUE(fixture.active());

    keyboard->type(QStringLiteral("def"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fixture.text() == QStringLiteral("abcdef"); }, 5000))
        << fixture.text().toStdString();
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return (QCursor::pos() - grip.toPoint()).manhattanLength() <= 1; }, 5000));
    QTest::qWait(100);
    pointer.press();
    ASSERT_TRUE(QTest::qWaitFor([&] { return local.dragging(); }, 5000));
    for (int step = 1; step <= 10; ++step) {
        pointer.moveTo(grip + (release - grip) * step / 10.0);
        QTest::qWait(20);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return (panel->pos() - origin.toPoint()).manhattanLength() <= 2; }, 5000))
        << panel->x() << "," << panel->y();
    pointer.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !local.dragging(); }, 5000));
    EXPECT_EQ(preferences->string(vudePreferences::placementKey), QStringLiteral("left"));
    EXPECT_EQ(panel->width(), 72);
    EXPECT_EQ(panel->x(), available().left() + 14);
    EXPECT_TRUE(strip()->vertical());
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
        source.start(QStringLiteral(TAVLO_DRAG_SOURCE),
                     {QStringLiteral("one"), QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("200"),
                      QStringLiteral("150"), file});
        ASSERT_TRUE(QTest::qWaitFor([&] { return source.canReadLine() && source.readLine() == "ready\n"; }, 20000));

        const QPointF start(200, 175);
        pointer.moveTo(start);
        ASSERT_TRUE(QTest::qWaitFor([&] { return (QCursor::pos() - start.toPoint()).manhattanLength() <= 1; }, 5000));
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
