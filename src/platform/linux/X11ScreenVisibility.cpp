#include "platform/linux/X11ScreenVisibility.h"

#include <xcb/dpms.h>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <QSocketNotifier>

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
    const quint32 events = XCB_EVENT_MASK_VISIBILITY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection_);
}

void X11ScreenVisibility::drain() {
    bool saverChanged = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const auto kept = owned(event);
        const quint8 type = event->response_type & 0x7f;
        if (screenSaverEvent_ != 0 && type == screenSaverEvent_) {
            saverChanged = true;
        } else if (type == XCB_VISIBILITY_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_visibility_notify_event_t*>(event);
            const bool covered = notify->state == XCB_VISIBILITY_FULLY_OBSCURED;
            const auto found = covered_.find(notify->window);
            if (found == covered_.end() || *found == covered) continue;
            *found = covered;
            emit coveredChanged(notify->window, covered);
        } else if (type == XCB_DESTROY_NOTIFY) {
            covered_.remove(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
        }
    }
    if (saverChanged) readBlanking();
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
