#include "platform/linux/X11ScreenVisibility.h"

#include <xcb/dpms.h>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <QRegion>
#include <QSocketNotifier>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/Logging.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbReplies.h"

namespace tavlo::platform {

X11ScreenVisibility::X11ScreenVisibility(QObject* parent) : ScreenVisibility(parent) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        qCWarning(lcPlatform) << "No X display to follow the screen's blanking on";
        return;
    }
    connection_ = connection;
    root_ = rootWindow(connection, screenNumber);
    if (const auto geometry = owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, root_), nullptr)))
        screen_ = QRect(0, 0, geometry->width, geometry->height);
    // Every top-level window's mapping, moves and restacking.
    const quint32 stacking = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root_, XCB_CW_EVENT_MASK, &stacking);
    if (const auto* saver = xcb_get_extension_data(connection, &xcb_screensaver_id); saver && saver->present) {
        screenSaverEvent_ = saver->first_event + XCB_SCREENSAVER_NOTIFY;
        xcb_screensaver_select_input(connection, root_, XCB_SCREENSAVER_EVENT_NOTIFY_MASK);
    } else {
        qCInfo(lcPlatform) << "No screen saver extension: the screen's blanking is not followed";
    }
    const auto* dpms = xcb_get_extension_data(connection, &xcb_dpms_id);
    dpms_ = dpms && dpms->present;
    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { drain(); });
    // Selected before the first read, so a change in between is not missed.
    readBlanking();
    drain();
}

X11ScreenVisibility::~X11ScreenVisibility() {
    delete notifier_;
    if (connection_ != nullptr) xcb_disconnect(connection_);
}

X11ScreenVisibility& X11ScreenVisibility::shared() {
    // Kept to the end of the process, past the application object.
    static auto* visibility = new X11ScreenVisibility;
    return *visibility;
}

void X11ScreenVisibility::follow(quint32 window) {
    if (connection_ == nullptr || window == 0 || covered_.contains(window)) return;
    covered_.insert(window, false);
    // This connection's own selection: the program's toolkit keeps its own.
    // The window's own changes tell when the window manager frames it.
    const quint32 events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &events);
    readCovering();
    drain();
}

void X11ScreenVisibility::drain() {
    // Reading the stack waits for replies, and events that arrive meanwhile stay in xcb's queue, where the socket's
    // notifier never sees them: the queue is read again until a pass finds it empty.
    for (;;) {
        bool anyEvent = false;
        bool saverChanged = false;
        bool stackingChanged = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const auto kept = owned(event);
            anyEvent = true;
            const quint8 type = event->response_type & 0x7f;
            if (screenSaverEvent_ != 0 && type == screenSaverEvent_) {
                saverChanged = true;
            } else if (type == XCB_DESTROY_NOTIFY) {
                covered_.remove(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
                stackingChanged = true;
            } else if (type == XCB_MAP_NOTIFY || type == XCB_UNMAP_NOTIFY || type == XCB_CONFIGURE_NOTIFY ||
                       type == XCB_CIRCULATE_NOTIFY || type == XCB_REPARENT_NOTIFY || type == XCB_GRAVITY_NOTIFY) {
                stackingChanged = true;
            }
        }
        if (!anyEvent) return;
        if (saverChanged) readBlanking();
        // Once for all the changes read together.
        if (stackingChanged && !covered_.isEmpty()) readCovering();
    }
}

quint32 X11ScreenVisibility::topLevelOf(quint32 window) const {
    // A window manager puts each window in a frame or two of its own.
    for (int depth = 0; depth < 8; ++depth) {
        const auto tree = owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        if (!tree) return 0;
        if (tree->parent == root_) return window;
        window = tree->parent;
    }
    return 0;
}

void X11ScreenVisibility::readCovering() {
    const auto tree = owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (!tree) return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // Asked all at once, read in turn: one wait for the whole stack.
    std::vector<xcb_get_window_attributes_cookie_t> attributes;
    std::vector<xcb_get_geometry_cookie_t> geometries;
    for (int i = 0; i < count; ++i) {
        attributes.push_back(xcb_get_window_attributes(connection_, children[i]));
        geometries.push_back(xcb_get_geometry(connection_, children[i]));
    }
    // Bottom to top: each shown window and the part of the screen it takes.
    std::vector<std::pair<xcb_window_t, QRect>> shown;
    for (int i = 0; i < count; ++i) {
        const auto state = owned(xcb_get_window_attributes_reply(connection_, attributes[size_t(i)], nullptr));
        const auto geometry = owned(xcb_get_geometry_reply(connection_, geometries[size_t(i)], nullptr));
        if (!state || !geometry || state->map_state != XCB_MAP_STATE_VIEWABLE ||
            state->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT)
            continue;
        const int border = 2 * geometry->border_width;
        shown.emplace_back(children[i],
                           QRect(geometry->x, geometry->y, geometry->width + border, geometry->height + border));
    }
    // Told once all are known, since a listener may follow another window.
    std::vector<std::pair<quint32, bool>> changes;
    for (auto followed = covered_.begin(); followed != covered_.end(); ++followed) {
        const quint32 top = topLevelOf(followed.key());
        const auto at =
            std::find_if(shown.begin(), shown.end(), [top](const auto& window) { return window.first == top; });
        // Not shown at all is not this watch's to say: the window's own exposure tells.
        if (at == shown.end()) continue;
        QRegion seen = QRegion(at->second) & screen_;
        for (auto above = at + 1; above != shown.end() && !seen.isEmpty(); ++above) seen -= above->second;
        const bool covered = seen.isEmpty();
        if (covered == *followed) continue;
        *followed = covered;
        changes.emplace_back(followed.key(), covered);
    }
    for (const auto& [window, covered] : changes) emit coveredChanged(window, covered);
}

void X11ScreenVisibility::readBlanking() {
    bool blanked = false;
    if (screenSaverEvent_ != 0) {
        const auto info = owned(
            xcb_screensaver_query_info_reply(connection_, xcb_screensaver_query_info(connection_, root_), nullptr));
        blanked = info && info->state == XCB_SCREENSAVER_STATE_ON;
    }
    if (dpms_ && !blanked) {
        const auto info = owned(xcb_dpms_info_reply(connection_, xcb_dpms_info(connection_), nullptr));
        blanked = info && info->state && info->power_level != XCB_DPMS_DPMS_MODE_ON;
    }
    if (blanked == blanked_) return;
    blanked_ = blanked;
    emit screenBlankedChanged(blanked);
}

}  // namespace tavlo::platform
