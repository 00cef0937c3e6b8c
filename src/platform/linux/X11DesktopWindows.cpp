#include "platform/linux/X11DesktopWindows.h"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdlib>
#include <cstring>

#include "core/Logging.h"
#include "platform/linux/LogicalPixels.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbReplies.h"

namespace tavlo::platform {

struct X11DesktopWindows::Connection {
    xcb_connection_t* xcb = nullptr;
    xcb_ewmh_connection_t ewmh{};
    bool ewmhReady = false;
    xcb_atom_t opacityAtom = XCB_ATOM_NONE;
    xcb_atom_t compositorAtom = XCB_ATOM_NONE;

    Connection() {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) return;
        xcb = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(xcb)) return;
        ewmhReady = xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(xcb, &ewmh), nullptr) != 0;
    }
    void internAtoms();
    ~Connection() {
        if (ewmhReady) xcb_ewmh_connection_wipe(&ewmh);
        if (xcb) xcb_disconnect(xcb);
    }
};

namespace {

// _NET_WM_NAME in UTF-8, else the older WM_NAME.
QString titleOf(xcb_ewmh_connection_t* ewmh, xcb_window_t window) {
    xcb_ewmh_get_utf8_strings_reply_t name;
    if (xcb_ewmh_get_wm_name_reply(ewmh, xcb_ewmh_get_wm_name(ewmh, window), &name, nullptr)) {
        const QString title = QString::fromUtf8(name.strings, name.strings_len);
        xcb_ewmh_get_utf8_strings_reply_wipe(&name);
        return title;
    }
    xcb_connection_t* xcb = ewmh->connection;
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        xcb, xcb_get_property(xcb, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr));
    if (!reply) return {};
    return QString::fromLocal8Bit(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                  xcb_get_property_value_length(reply.get()));
}

xcb_atom_t internAtom(xcb_connection_t* xcb, const char* name) {
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(xcb, xcb_intern_atom(xcb, 0, uint16_t(strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// _NET_WM_WINDOW_OPACITY: a CARDINAL where 0xffffffff is opaque. Window managers
// copy it to the frame, so the client window or its frame may carry it.
std::optional<double> opacityOf(xcb_connection_t* xcb, xcb_atom_t opacity, xcb_window_t window) {
    if (opacity == XCB_ATOM_NONE) return std::nullopt;
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(xcb, xcb_get_property(xcb, 0, window, opacity, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!reply || xcb_get_property_value_length(reply.get()) != 4) return std::nullopt;
    return double(*static_cast<const uint32_t*>(xcb_get_property_value(reply.get()))) / double(0xffffffffu);
}

struct WindowClass {
    QString instance;
    QString windowClass;
};

// WM_CLASS holds "instance\0class\0".
WindowClass windowClassOf(xcb_connection_t* xcb, xcb_get_property_cookie_t cookie) {
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(xcb, cookie, nullptr));
    if (!reply) return {};
    const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           xcb_get_property_value_length(reply.get()));
    const QList<QByteArray> parts = value.split('\0');
    return {QString::fromUtf8(parts.value(0)), QString::fromUtf8(parts.value(1))};
}

xcb_get_property_cookie_t requestWindowClass(xcb_connection_t* xcb, xcb_window_t window) {
    return xcb_get_property(xcb, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
}

bool containsAtom(const xcb_ewmh_get_atoms_reply_t& atoms, xcb_atom_t atom) {
    for (uint32_t i = 0; i < atoms.atoms_len; ++i) {
        if (atoms.atoms[i] == atom) return true;
    }
    return false;
}

// The client list in stacking order, bottom to top.
QList<xcb_window_t> stackedClients(xcb_ewmh_connection_t* ewmh) {
    QList<xcb_window_t> windows;
    xcb_ewmh_get_windows_reply_t list;
    if (!xcb_ewmh_get_client_list_stacking_reply(ewmh, xcb_ewmh_get_client_list_stacking(ewmh, 0), &list, nullptr)) {
        return windows;
    }
    windows.reserve(list.windows_len);
    for (uint32_t i = 0; i < list.windows_len; ++i) windows.append(list.windows[i]);
    xcb_ewmh_get_windows_reply_wipe(&list);
    return windows;
}

}  // namespace

void X11DesktopWindows::Connection::internAtoms() {
    opacityAtom = internAtom(xcb, "_NET_WM_WINDOW_OPACITY");
    compositorAtom = internAtom(xcb, "_NET_WM_CM_S0");
}

X11DesktopWindows::X11DesktopWindows() : connection_(std::make_unique<Connection>()) {
    if (!connection_->ewmhReady) {
        qCInfo(lcPlatform) << "No X display with an EWMH window manager; no window list";
        return;
    }
    connection_->internAtoms();
}

X11DesktopWindows::~X11DesktopWindows() = default;

X11DesktopWindows& X11DesktopWindows::shared() {
    static X11DesktopWindows windows;
    return windows;
}

std::unique_ptr<X11DesktopWindows> X11DesktopWindows::connect() {
    auto windows = std::make_unique<X11DesktopWindows>();
    if (!windows->connection_->ewmhReady) return nullptr;
    return windows;
}

QList<DesktopWindow> X11DesktopWindows::onScreenWindows() const {
    QList<DesktopWindow> windows = onScreenWindowsInDevicePixels();
    for (DesktopWindow& window : windows) {
        if (!window.bounds) continue;
        const QRect device = *window.bounds;
        window.bounds = logicalRect(device);
        window.frameExtents = logicalMargins(window.frameExtents, device);
    }
    return windows;
}

QList<DesktopWindow> X11DesktopWindows::onScreenWindowsInDevicePixels() const {
    const std::lock_guard lock(mutex_);
    QList<DesktopWindow> windows;
    if (!connection_->ewmhReady) return windows;
    xcb_ewmh_connection_t* ewmh = &connection_->ewmh;
    xcb_connection_t* xcb = connection_->xcb;
    const xcb_window_t root = ewmh->screens[0]->root;
    const QList<xcb_window_t> stacked = stackedClients(ewmh);
    // Callers want front to back.
    for (auto it = stacked.crbegin(); it != stacked.crend(); ++it) {
        const xcb_window_t id = *it;
        const XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(xcb, xcb_get_window_attributes(xcb, id), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;

        DesktopWindow window;
        window.id = id;
        xcb_ewmh_get_atoms_reply_t types;
        if (xcb_ewmh_get_wm_window_type_reply(ewmh, xcb_ewmh_get_wm_window_type(ewmh, id), &types, nullptr)) {
            const bool desktop = containsAtom(types, ewmh->_NET_WM_WINDOW_TYPE_DESKTOP);
            if (containsAtom(types, ewmh->_NET_WM_WINDOW_TYPE_DOCK)) window.layer = 20;
            xcb_ewmh_get_atoms_reply_wipe(&types);
            if (desktop) continue;
        }
        xcb_ewmh_get_atoms_reply_t states;
        if (xcb_ewmh_get_wm_state_reply(ewmh, xcb_ewmh_get_wm_state(ewmh, id), &states, nullptr)) {
            const bool hidden = containsAtom(states, ewmh->_NET_WM_STATE_HIDDEN);
            if (window.layer == 0 && containsAtom(states, ewmh->_NET_WM_STATE_ABOVE)) window.layer = 3;
            if (window.layer == 0 && containsAtom(states, ewmh->_NET_WM_STATE_BELOW)) window.layer = -1;
            window.modal = containsAtom(states, ewmh->_NET_WM_STATE_MODAL);
            xcb_ewmh_get_atoms_reply_wipe(&states);
            if (hidden) continue;
        }
        const XcbReply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(xcb, xcb_get_geometry(xcb, id), nullptr));
        if (geometry) {
            const XcbReply<xcb_translate_coordinates_reply_t> origin(
                xcb_translate_coordinates_reply(xcb, xcb_translate_coordinates(xcb, id, root, 0, 0), nullptr));
            if (origin) window.bounds = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
        }
        const WindowClass names = windowClassOf(xcb, requestWindowClass(xcb, id));
        // The class names the application; a window with a bare name has only the instance.
        window.applicationClass = names.windowClass.isEmpty() ? names.instance : names.windowClass;
        uint32_t pid = 0;
        if (xcb_ewmh_get_wm_pid_reply(ewmh, xcb_ewmh_get_wm_pid(ewmh, id), &pid, nullptr)) window.pid = pid;
        window.title = titleOf(ewmh, id);
        window.opacity = opacityOf(xcb, connection_->opacityAtom, id);
        xcb_ewmh_get_extents_reply_t extents;
        if (xcb_ewmh_get_frame_extents_reply(ewmh, xcb_ewmh_get_frame_extents(ewmh, id), &extents, nullptr))
            window.frameExtents =
                QMargins(int(extents.left), int(extents.top), int(extents.right), int(extents.bottom));
        windows.append(window);
    }
    return windows;
}

QList<X11DesktopWindows::ClientWindow> X11DesktopWindows::clientWindows() const {
    const std::lock_guard lock(mutex_);
    QList<ClientWindow> windows;
    if (!connection_->ewmhReady) return windows;
    xcb_ewmh_connection_t* ewmh = &connection_->ewmh;
    xcb_connection_t* xcb = connection_->xcb;
    const QList<xcb_window_t> stacked = stackedClients(ewmh);
    // Ask for every property first and collect the answers after, so the
    // whole list costs one round trip.
    QList<xcb_get_property_cookie_t> classCookies;
    QList<xcb_get_property_cookie_t> pidCookies;
    QList<xcb_get_property_cookie_t> typeCookies;
    QList<xcb_get_property_cookie_t> stateCookies;
    QList<xcb_get_window_attributes_cookie_t> attributeCookies;
    for (const xcb_window_t id : stacked) {
        classCookies.append(requestWindowClass(xcb, id));
        pidCookies.append(xcb_ewmh_get_wm_pid(ewmh, id));
        typeCookies.append(xcb_ewmh_get_wm_window_type(ewmh, id));
        stateCookies.append(xcb_ewmh_get_wm_state(ewmh, id));
        attributeCookies.append(xcb_get_window_attributes(xcb, id));
    }
    for (qsizetype i = 0; i < stacked.size(); ++i) {
        ClientWindow window;
        window.id = stacked[i];
        const WindowClass names = windowClassOf(xcb, classCookies[i]);
        window.instance = names.instance;
        window.windowClass = names.windowClass;
        uint32_t pid = 0;
        if (xcb_ewmh_get_wm_pid_reply(ewmh, pidCookies[i], &pid, nullptr)) window.pid = pid;
        xcb_ewmh_get_atoms_reply_t types;
        if (xcb_ewmh_get_wm_window_type_reply(ewmh, typeCookies[i], &types, nullptr)) {
            window.desktop = containsAtom(types, ewmh->_NET_WM_WINDOW_TYPE_DESKTOP);
            window.normal = types.atoms_len == 0 || containsAtom(types, ewmh->_NET_WM_WINDOW_TYPE_NORMAL);
            xcb_ewmh_get_atoms_reply_wipe(&types);
        }
        xcb_ewmh_get_atoms_reply_t states;
        if (xcb_ewmh_get_wm_state_reply(ewmh, stateCookies[i], &states, nullptr)) {
            window.skipTaskbar = containsAtom(states, ewmh->_NET_WM_STATE_SKIP_TASKBAR);
            xcb_ewmh_get_atoms_reply_wipe(&states);
        }
        const XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(xcb, attributeCookies[i], nullptr));
        window.viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        windows.append(window);
    }
    return windows;
}

void X11DesktopWindows::activate(quint32 windowId) {
    const std::lock_guard lock(mutex_);
    if (!connection_->ewmhReady) return;
    xcb_ewmh_request_change_active_window(&connection_->ewmh, 0, windowId, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                          serverTime(), activeWindowLocked());
    // A round trip, so the request has been handled before the connection may close.
    waitForServer(connection_->xcb);
}

// The window manager hands the request's time on to the application, whose
// focus change the server refuses when that time is older than the last
// focus change; "current time" would stand for the manager's last event, which
// may be that old. A property change on a window of our own yields the
// server's time now. Runs under the lock: no other call may take its event.
quint32 X11DesktopWindows::serverTime() const {
    xcb_connection_t* xcb = connection_->xcb;
    const xcb_window_t root = connection_->ewmh.screens[0]->root;
    const xcb_window_t probe = xcb_generate_id(xcb);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(xcb, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_change_property(xcb, XCB_PROP_MODE_APPEND, probe, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(xcb);
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    while (const XcbReply<xcb_generic_event_t> event{xcb_wait_for_event(xcb)}) {
        if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY) continue;
        const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event.get());
        if (notify->window != probe) continue;
        time = notify->time;
        break;
    }
    xcb_destroy_window(xcb, probe);
    return time;
}

void X11DesktopWindows::requestClose(quint32 windowId) {
    const std::lock_guard lock(mutex_);
    if (!connection_->ewmhReady) return;
    xcb_ewmh_request_close_window(&connection_->ewmh, 0, windowId, serverTime(), XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
    waitForServer(connection_->xcb);
}

quint32 X11DesktopWindows::activeWindow() const {
    const std::lock_guard lock(mutex_);
    if (!connection_->ewmhReady) return XCB_NONE;
    return activeWindowLocked();
}

quint32 X11DesktopWindows::keyboardWindow() const {
    const std::lock_guard lock(mutex_);
    if (!connection_->xcb || xcb_connection_has_error(connection_->xcb)) return XCB_NONE;
    const XcbReply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection_->xcb, xcb_get_input_focus(connection_->xcb), nullptr));
    if (!reply || reply->focus == XCB_INPUT_FOCUS_POINTER_ROOT) return XCB_NONE;
    return reply->focus;
}

bool X11DesktopWindows::composited() const {
    const std::lock_guard lock(mutex_);
    if (!connection_->ewmhReady) return false;
    return selectionOwned(connection_->xcb, connection_->compositorAtom);
}

quint32 X11DesktopWindows::activeWindowLocked() const {
    xcb_window_t active = XCB_NONE;
    if (!xcb_ewmh_get_active_window_reply(&connection_->ewmh, xcb_ewmh_get_active_window(&connection_->ewmh, 0),
                                          &active, nullptr)) {
        return XCB_NONE;
    }
    return active;
}

}  // namespace tavlo::platform
