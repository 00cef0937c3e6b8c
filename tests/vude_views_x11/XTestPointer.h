#pragma once

#include <xcb/xcb.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <functional>
#include <optional>

#include "support/XTestClient.h"

namespace tavlo::vude::views {

// Presses, moves and releases the pointer as another X client, and reads what the window manager keeps.
class XTestPointer : public tavlo::test::XTestClient {
public:
    // Logical points become device pixels by the screen's ratio.
    void moveTo(QPointF logical) {
        const QPointF device = logical * QGuiApplication::primaryScreen()->devicePixelRatio();
        XTestClient::moveTo(qRound(device.x()), qRound(device.y()));
    }
    // Moves there and waits until the application sees the pointer there.
    bool reach(QPointF logical) {
        moveTo(logical);
        return QTest::qWaitFor([&] { return (QCursor::pos() - logical.toPoint()).manhattanLength() <= 1; }, 5000);
    }
    // Pressed and released where the pointer is, the release as soon as the application has taken the press: a
    // touchpad's tap of a few milliseconds.
    void tap() {
        press();
        (void)QTest::qWaitFor([] { return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton); }, 5000);
        release();
    }
    // Two taps sent together, as a hand makes them: the application's own pace (a first press on a new window
    // that sets something up, slower still under the sanitizers) never stretches them past the double-click
    // interval, which Qt measures on the X server's timestamps.
    void doubleTap() {
        press();
        release();
        press();
        release();
    }
    // Pressed at `from`, moved in ten steps to `to`, released there once `arrived` holds (at most five seconds), so
    // the caller sees where the window is while the button is still held.
    void drag(QPointF from, QPointF to, const std::function<bool()>& arrived) {
        (void)reach(from);
        press();
        // The application takes the press before the pointer moves on, as it does under a hand.
        (void)QTest::qWaitFor([] { return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton); }, 5000);
        for (int step = 1; step <= 10; ++step) {
            moveTo(from + (to - from) * step / 10.0);
            QTest::qWait(20);
        }
        (void)QTest::qWaitFor(arrived, 5000);
        release();
    }
    // Pressed at `from`, moved to `to` in three quick steps and let go there at once, as a quick hand drags: the
    // release follows the last step at once, without waiting for the window to have followed.
    void dragAndLetGo(QPointF from, QPointF to) {
        (void)reach(from);
        press();
        (void)QTest::qWaitFor([] { return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton); }, 5000);
        for (int step = 1; step <= 3; ++step) moveTo(from + (to - from) * step / 3.0);
        release();
    }
    void click(QPointF logical) {
        (void)reach(logical);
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
    std::optional<quint32> desktopCount() { return desktopOfProperty(root(), "_NET_NUMBER_OF_DESKTOPS"); }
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

}  // namespace tavlo::vude::views
