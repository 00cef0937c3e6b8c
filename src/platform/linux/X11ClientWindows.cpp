#include "platform/linux/X11ClientWindows.h"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdlib>

namespace tavlo::platform {

struct X11ClientWindows::Connection {
    xcb_connection_t* xcb = nullptr;
    xcb_ewmh_connection_t ewmh{};
    bool ewmhReady = false;

    ~Connection() {
        if (ewmhReady) xcb_ewmh_connection_wipe(&ewmh);
        if (xcb) xcb_disconnect(xcb);
    }
};

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

}  // namespace

std::unique_ptr<X11ClientWindows> X11ClientWindows::connect() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->xcb = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection->xcb)) return nullptr;
    connection->ewmhReady =
        xcb_ewmh_init_atoms_replies(&connection->ewmh, xcb_ewmh_init_atoms(connection->xcb, &connection->ewmh),
                                    nullptr) != 0;
    if (!connection->ewmhReady) return nullptr;
    return std::unique_ptr<X11ClientWindows>(new X11ClientWindows(std::move(connection)));
}

X11ClientWindows::X11ClientWindows(std::unique_ptr<Connection> connection) : m_connection(std::move(connection)) {}
X11ClientWindows::~X11ClientWindows() = default;

QList<X11ClientWindows::Window> X11ClientWindows::windows() const {
    xcb_ewmh_connection_t* ewmh = &m_connection->ewmh;
    xcb_connection_t* xcb = m_connection->xcb;
    QList<Window> windows;
    xcb_ewmh_get_windows_reply_t list;
    if (!xcb_ewmh_get_client_list_stacking_reply(ewmh, xcb_ewmh_get_client_list_stacking(ewmh, 0), &list, nullptr)) {
        return windows;
    }
    // Ask for every property first and collect the answers after, so the
    // whole list costs one round trip.
    QList<xcb_get_property_cookie_t> classCookies;
    QList<xcb_get_property_cookie_t> pidCookies;
    for (uint32_t i = 0; i < list.windows_len; ++i) {
        classCookies.append(xcb_get_property(xcb, 0, list.windows[i], XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256));
        pidCookies.append(xcb_ewmh_get_wm_pid(ewmh, list.windows[i]));
    }
    for (uint32_t i = 0; i < list.windows_len; ++i) {
        Window window;
        window.id = list.windows[i];
        std::unique_ptr<xcb_get_property_reply_t, FreeReply> classReply(
            xcb_get_property_reply(xcb, classCookies[i], nullptr));
        if (classReply) {
            const QByteArray value(static_cast<const char*>(xcb_get_property_value(classReply.get())),
                                   xcb_get_property_value_length(classReply.get()));
            const QList<QByteArray> parts = value.split('\0');  // "instance\0class\0"
            window.instance = QString::fromUtf8(parts.value(0));
            window.windowClass = QString::fromUtf8(parts.value(1));
        }
        uint32_t pid = 0;
        if (xcb_ewmh_get_wm_pid_reply(ewmh, pidCookies[i], &pid, nullptr)) window.pid = pid;
        windows.append(window);
    }
    xcb_ewmh_get_windows_reply_wipe(&list);
    return windows;
}

void X11ClientWindows::activate(quint32 window) {
    xcb_ewmh_request_change_active_window(&m_connection->ewmh, 0, window, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                          serverTime(), activeWindow());
    // A round trip, so the request has been handled before the connection may close.
    std::free(xcb_get_input_focus_reply(m_connection->xcb, xcb_get_input_focus(m_connection->xcb), nullptr));
}

// The window manager hands the request's time on to the application, whose
// focus change the server refuses when that time is older than the last
// focus change; "current time" would stand for the manager's last event, which
// may be that old. A property change on a window of our own yields the
// server's time now.
quint32 X11ClientWindows::serverTime() const {
    xcb_connection_t* xcb = m_connection->xcb;
    const xcb_window_t root = m_connection->ewmh.screens[0]->root;
    const xcb_window_t probe = xcb_generate_id(xcb);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(xcb, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_change_property(xcb, XCB_PROP_MODE_APPEND, probe, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(xcb);
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    while (std::unique_ptr<xcb_generic_event_t, FreeReply> event{xcb_wait_for_event(xcb)}) {
        if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY) continue;
        const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event.get());
        if (notify->window != probe) continue;
        time = notify->time;
        break;
    }
    xcb_destroy_window(xcb, probe);
    return time;
}

quint32 X11ClientWindows::activeWindow() const {
    xcb_window_t active = XCB_NONE;
    if (!xcb_ewmh_get_active_window_reply(&m_connection->ewmh, xcb_ewmh_get_active_window(&m_connection->ewmh, 0),
                                          &active, nullptr)) {
        return XCB_NONE;
    }
    return active;
}

}  // namespace tavlo::platform
