#include "platform/linux/X11DesktopWindows.h"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdlib>

#include "core/Logging.h"

namespace tavlo::platform {

struct X11DesktopWindows::Connection {
    xcb_connection_t* xcb = nullptr;
    xcb_ewmh_connection_t ewmh{};
    bool ewmhReady = false;

    Connection() {
        int screen = 0;
        xcb = xcb_connect(nullptr, &screen);
        if (xcb_connection_has_error(xcb)) {
            qCInfo(lcPlatform) << "No X display; the window list stays empty";
            return;
        }
        ewmhReady = xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(xcb, &ewmh), nullptr) != 0;
    }
    ~Connection() {
        if (ewmhReady) xcb_ewmh_connection_wipe(&ewmh);
        if (xcb) xcb_disconnect(xcb);
    }
};

namespace {

template <typename Reply>
struct Freed {
    Reply* reply;
    explicit Freed(Reply* r) : reply(r) {}
    ~Freed() { std::free(reply); }
    Freed(const Freed&) = delete;
    Freed& operator=(const Freed&) = delete;
};

QString windowClass(xcb_connection_t* xcb, xcb_window_t window) {
    const auto cookie = xcb_get_property(xcb, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
    Freed reply(xcb_get_property_reply(xcb, cookie, nullptr));
    if (!reply.reply) return {};
    const int length = xcb_get_property_value_length(reply.reply);
    const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply.reply)), length);
    // "instance\0class\0": the class names the application.
    const QList<QByteArray> parts = value.split('\0');
    return QString::fromUtf8(parts.size() > 1 ? parts.at(1) : parts.value(0));
}

bool containsAtom(const xcb_ewmh_get_atoms_reply_t& atoms, xcb_atom_t atom) {
    for (uint32_t i = 0; i < atoms.atoms_len; ++i) {
        if (atoms.atoms[i] == atom) return true;
    }
    return false;
}

}  // namespace

X11DesktopWindows::X11DesktopWindows() : connection_(std::make_unique<Connection>()) {}
X11DesktopWindows::~X11DesktopWindows() = default;

QList<DesktopWindow> X11DesktopWindows::onScreenWindows() const {
    QList<DesktopWindow> windows;
    if (!connection_->ewmhReady) return windows;
    xcb_ewmh_connection_t* ewmh = &connection_->ewmh;
    xcb_connection_t* xcb = connection_->xcb;
    xcb_ewmh_get_windows_reply_t stacking;
    if (!xcb_ewmh_get_client_list_stacking_reply(ewmh, xcb_ewmh_get_client_list_stacking(ewmh, 0), &stacking,
                                                 nullptr)) {
        return windows;
    }
    const xcb_window_t root = ewmh->screens[0]->root;
    // The stacking list runs bottom to top; callers want front to back.
    for (int i = int(stacking.windows_len) - 1; i >= 0; --i) {
        const xcb_window_t id = stacking.windows[i];
        Freed attributes(xcb_get_window_attributes_reply(xcb, xcb_get_window_attributes(xcb, id), nullptr));
        if (!attributes.reply || attributes.reply->map_state != XCB_MAP_STATE_VIEWABLE) continue;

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
            xcb_ewmh_get_atoms_reply_wipe(&states);
            if (hidden) continue;
        }
        Freed geometry(xcb_get_geometry_reply(xcb, xcb_get_geometry(xcb, id), nullptr));
        if (geometry.reply) {
            Freed origin(xcb_translate_coordinates_reply(xcb, xcb_translate_coordinates(xcb, id, root, 0, 0), nullptr));
            if (origin.reply) {
                window.bounds =
                    QRect(origin.reply->dst_x, origin.reply->dst_y, geometry.reply->width, geometry.reply->height);
            }
        }
        window.applicationClass = windowClass(xcb, id);
        windows.append(window);
    }
    xcb_ewmh_get_windows_reply_wipe(&stacking);
    return windows;
}

void X11DesktopWindows::activate(quint32 windowId) {
    if (!connection_->ewmhReady) return;
    xcb_ewmh_request_change_active_window(&connection_->ewmh, 0, windowId, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                          XCB_CURRENT_TIME, XCB_NONE);
    xcb_flush(connection_->xcb);
}

}  // namespace tavlo::platform
