#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <cstring>

#include "platform/linux/X11ActiveWindowWatch.h"
#include "platform/linux/X11DesktopWindows.h"
#include "support/BuildPaths.h"
#include "support/InputFixtureProcess.h"

namespace tavlo::platform {
namespace {

// Asks the window manager for the frame of a window of its own and waits for the answer. The manager handles what
// it is told in order, so by then it is done with all that came before; the announcements it made meanwhile have
// reached every client that listens, whose reading of them is then a turn of the loop away.
bool windowManagerCaughtUp() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const auto disconnect = qScopeGuard([connection] { xcb_disconnect(connection); });
    if (xcb_connection_has_error(connection)) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const auto atom = [connection](const char* name) {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return found;
    };
    const xcb_atom_t request = atom("_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom("_NET_FRAME_EXTENTS");
    const xcb_window_t asking = xcb_generate_id(connection);
    const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, asking, screen->root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = asking;
    message.type = request;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    bool answered = false;
    const bool ended = QTest::qWaitFor(
        [&] {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                answered = answered || ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                                        notify->window == asking && notify->atom == extents);
                free(event);
            }
            return answered || xcb_connection_has_error(connection) != 0;
        },
        10'000);
    QCoreApplication::processEvents();
    return ended && answered;
}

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
    EXPECT_TRUE(QTest::qWaitFor([&] { return !changes.isEmpty(); }, 20000)) << "mapped";

    // Once the window manager is done with the new window, nothing more is announced.
    ASSERT_TRUE(windowManagerCaughtUp()) << "the window manager never answered";
    changes.clear();
    QTest::qWait(1000);
    EXPECT_TRUE(changes.isEmpty()) << changes.size() << " announcements of a still desktop";

    test::InputFixtureProcess second(QString::fromUtf8(tavlo::build_paths::kInputFixture), QStringLiteral("İkinci"),
                                     QRect(200, 150, 300, 200), QColor(Qt::gray));
    ASSERT_TRUE(second.waitUntilReady());
    ASSERT_TRUE(test::waitUntilListed(windows, second.window()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !changes.isEmpty(); }, 20000)) << "mapped";

    // Raised: the first window comes to the front of the stacking list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frontWindow() == second.window(); }, 20000));
    changes.clear();
    bool raised = false;
    for (int attempt = 0; attempt < 10 && !raised; ++attempt) {
        windows.activate(first.window());
        raised = QTest::qWaitFor([&] { return frontWindow() == first.window(); }, 1000);
    }
    ASSERT_TRUE(raised);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !changes.isEmpty(); }, 20000)) << "raised";

    changes.clear();
    second.hide();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QList<DesktopWindow> listed = windows.onScreenWindows();
            return std::none_of(listed.begin(), listed.end(),
                                [&](const DesktopWindow& window) { return window.id == second.window(); });
        },
        5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !changes.isEmpty(); }, 20000)) << "unmapped";
}

}  // namespace
}  // namespace tavlo::platform
