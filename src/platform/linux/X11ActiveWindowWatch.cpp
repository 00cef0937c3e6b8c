#include "platform/linux/X11ActiveWindowWatch.h"

#include <xcb/xcb.h>

#include <QSocketNotifier>
#include <cstring>

#include "core/Logging.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbReplies.h"

namespace tavlo::platform {

X11ActiveWindowWatch::X11ActiveWindowWatch(QObject* parent) : ActiveWindowWatch(parent) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        qCWarning(lcPlatform) << "No X display to follow the active window on";
        return;
    }
    connection_ = connection;
    root_ = rootWindow(connection, screenNumber);
    const auto atom = [connection](const char* name) {
        const auto reply =
            owned(xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    activeAtom_ = atom("_NET_ACTIVE_WINDOW");
    stackingAtom_ = atom("_NET_CLIENT_LIST_STACKING");
    frameExtentsAtom_ = atom("_NET_FRAME_EXTENTS");
    // Selected before the first read, so a change in between is not missed.
    const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, root_, XCB_CW_EVENT_MASK, &events);
    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { drain(); });
    read();
}

X11ActiveWindowWatch::~X11ActiveWindowWatch() {
    delete notifier_;
    if (connection_ != nullptr) xcb_disconnect(connection_);
}

X11ActiveWindowWatch& X11ActiveWindowWatch::shared() {
    // Kept to the end of the process, past the application object.
    static auto* watch = new X11ActiveWindowWatch;
    return *watch;
}

void X11ActiveWindowWatch::drain() {
    bool changed = false;
    bool moved = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const auto kept = owned(event);
        const quint8 type = event->response_type & 0x7f;
        if (type == XCB_CONFIGURE_NOTIFY) {
            // The window manager tells a moved client with a configure notice of its own.
            const auto* notify = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            if (notify->window == active_) moved = true;
            continue;
        }
        if (type != XCB_PROPERTY_NOTIFY) continue;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notify->window == root_ && notify->atom == activeAtom_) changed = true;
        if (notify->window == root_ && notify->atom == stackingAtom_) moved = true;
        if (notify->window == active_ && notify->atom == frameExtentsAtom_) moved = true;
    }
    // A burst of changes is read once, as it stands now.
    if (changed) read();
    if (moved) emit windowsChanged();
}

void X11ActiveWindowWatch::read() {
    const auto reply = owned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, root_, activeAtom_, XCB_ATOM_WINDOW, 0, 1), nullptr));
    quint32 active = 0;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= 4) {
        active = *static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    }
    if (active == active_) return;
    // Only the active window's moves and frame are followed.
    const quint32 none = XCB_EVENT_MASK_NO_EVENT;
    const quint32 followed = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (active_ != 0) xcb_change_window_attributes(connection_, active_, XCB_CW_EVENT_MASK, &none);
    if (active != 0) xcb_change_window_attributes(connection_, active, XCB_CW_EVENT_MASK, &followed);
    xcb_flush(connection_);
    active_ = active;
    emit activeWindowChanged(active);
}

}  // namespace tavlo::platform
