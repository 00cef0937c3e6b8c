#include "platform/linux/X11CompositingWatch.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <QSocketNotifier>
#include <cstdlib>

#include "core/Logging.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbReplies.h"

namespace tavlo::platform {

X11CompositingWatch::X11CompositingWatch(QObject* parent) : CompositingWatch(parent) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    const xcb_query_extension_reply_t* fixes =
        xcb_connection_has_error(connection) ? nullptr : xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (fixes == nullptr || !fixes->present) {
        xcb_disconnect(connection);
        qCWarning(lcPlatform) << "No X display with XFixes: windows are drawn as if nothing composited";
        return;
    }
    connection_ = connection;
    fixesEventBase_ = fixes->first_event;
    std::free(xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 5, 0), nullptr));
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screenNumber);
    const XcbReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, name.size(), name.constData()), nullptr));
    selection_ = atom ? atom->atom : quint32(XCB_ATOM_NONE);
    // Selected before the owner is read, so a manager starting in between is not missed.
    xcb_xfixes_select_selection_input(connection, rootWindow(connection, screenNumber), selection_,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    composited_ = selectionOwned(connection, selection_);
    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { drain(); });
}

X11CompositingWatch::~X11CompositingWatch() {
    delete notifier_;
    if (connection_ != nullptr) xcb_disconnect(connection_);
}

X11CompositingWatch& X11CompositingWatch::shared() {
    // Kept to the end of the process, past the application object.
    static auto* watch = new X11CompositingWatch;
    return *watch;
}

void X11CompositingWatch::drain() {
    bool changed = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const auto kept = owned(event);
        if ((event->response_type & 0x7f) == fixesEventBase_ + XCB_XFIXES_SELECTION_NOTIFY) changed = true;
    }
    if (xcb_connection_has_error(connection_)) {
        notifier_->setEnabled(false);
        qCWarning(lcPlatform) << "The X connection of the compositing watch broke";
        return;
    }
    if (changed) readOwner();
}

void X11CompositingWatch::readOwner() {
    // Read again rather than taken from the event: a closed manager's event names no new owner.
    const bool now = selectionOwned(connection_, selection_);
    if (now == composited_) return;
    composited_ = now;
    emit compositedChanged(now);
}

}  // namespace tavlo::platform
