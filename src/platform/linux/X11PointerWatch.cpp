#include "platform/linux/X11PointerWatch.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>
#include <xcb/xinput.h>

#include <QSocketNotifier>
#include <cstdlib>

#include "core/Logging.h"
#include "platform/linux/LogicalPixels.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbReplies.h"

namespace tavlo::platform {

namespace {

constexpr quint32 leftButton = 1;
constexpr quint32 rightButton = 3;
constexpr quint32 xdndVersion = 5;
// XdndEnter's second field: the source offers more than three formats, listed on its window.
constexpr quint32 moreThanThreeTypes = 1;

}  // namespace

X11PointerWatch::X11PointerWatch(QObject* parent) : PointerWatch(parent) {}

X11PointerWatch& X11PointerWatch::shared() {
    // Kept to the end of the process, past the application object.
    static auto* watch = new X11PointerWatch;
    return *watch;
}

X11PointerWatch::~X11PointerWatch() {
    delete notifier_;
    if (connection_ != nullptr) xcb_disconnect(connection_);
}

quint32 X11PointerWatch::atom(const char* name) {
    return internedAtom(connection_, name);
}

QString X11PointerWatch::atomName(quint32 value) {
    if (const auto known = atomNames_.constFind(value); known != atomNames_.constEnd()) return *known;
    auto reply = owned(xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, value), nullptr));
    if (!reply) return {};
    const QString name =
        QString::fromLatin1(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
    atomNames_.insert(value, name);
    return name;
}

bool X11PointerWatch::connectOnce() {
    if (connection_ != nullptr) return true;
    int screenNumber = 0;
    xcb_connection_t* connection = connectToDisplay(failed_, screenNumber, "pointer watch");
    if (connection == nullptr) return false;
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(connection, &xcb_input_id);
    const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (input == nullptr || !input->present || fixes == nullptr || !fixes->present) {
        xcb_disconnect(connection);
        failed_ = true;
        qCWarning(lcPlatform) << "The X server lacks XInput2 or XFixes: no pointer watch";
        return false;
    }
    connection_ = connection;
    inputOpcode_ = input->major_opcode;
    fixesEventBase_ = fixes->first_event;
    free(xcb_input_xi_query_version_reply(connection, xcb_input_xi_query_version(connection, 2, 2), nullptr));
    free(xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 5, 0), nullptr));
    root_ = rootWindow(connection, screenNumber);
    dndSelection_ = atom("XdndSelection");
    dndTypeList_ = atom("XdndTypeList");
    dndAware_ = atom("XdndAware");
    dndEnter_ = atom("XdndEnter");
    dndPosition_ = atom("XdndPosition");
    dndStatus_ = atom("XdndStatus");
    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { drain(); });
    return true;
}

void X11PointerWatch::start() {
    if (running_ || !connectOnce()) return;
    running_ = true;
    selectEvents();
    xcb_xfixes_select_selection_input(connection_, root_, dndSelection_,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
    waitForServer(connection_);
}

void X11PointerWatch::stop() {
    if (!running_) return;
    running_ = false;
    hideCatcher();
    followDragSource(XCB_WINDOW_NONE);
    selectEvents();
    xcb_xfixes_select_selection_input(connection_, root_, dndSelection_, 0);
    xcb_flush(connection_);
}

void X11PointerWatch::watchPresses() {
    if (watchingPresses_ || !connectOnce()) return;
    watchingPresses_ = true;
    selectEvents();
    waitForServer(connection_);
}

// One selection on the root covers both users of the connection.
void X11PointerWatch::selectEvents() {
    quint32 mask = 0;
    if (running_) mask |= XCB_INPUT_XI_EVENT_MASK_RAW_MOTION | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE;
    if (watchingPresses_) mask |= XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS;
    struct {
        xcb_input_event_mask_t header;
        quint32 mask;
    } events{{XCB_INPUT_DEVICE_ALL, 1}, mask};
    xcb_input_xi_select_events(connection_, root_, 1, &events.header);
}

void X11PointerWatch::drain() {
    bool moved = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const auto kept = owned(event);
        if ((event->response_type & 0x7f) == XCB_GE_GENERIC) {
            const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            if (generic->extension != inputOpcode_) continue;
            // Raw events arrive for the physical device and again for its master; only the first counts.
            const auto* raw = reinterpret_cast<const xcb_input_raw_button_release_event_t*>(event);
            if (raw->deviceid != raw->sourceid) continue;
            if (generic->event_type == XCB_INPUT_RAW_MOTION) {
                moved = true;
            } else if (generic->event_type == XCB_INPUT_RAW_BUTTON_RELEASE) {
                if (running_ && raw->detail == leftButton) {
                    // The drag is over: its source need not be followed any more.
                    hideCatcher();
                    followDragSource(XCB_WINDOW_NONE);
                    emit released();
                }
            } else if (generic->event_type == XCB_INPUT_RAW_BUTTON_PRESS) {
                if (watchingPresses_ && (raw->detail == leftButton || raw->detail == rightButton)) reportPress();
            }
            continue;
        }
        const quint8 type = event->response_type & 0x7f;
        if (type == fixesEventBase_ + XCB_XFIXES_SELECTION_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
            ownerChanged(notify->selection, notify->owner);
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (notify->state == XCB_PROPERTY_NEW_VALUE) propertyChanged(notify->window, notify->atom);
        } else if (type == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (message->format == 32) clientMessage(message->window, message->type, message->data.data32);
        }
    }
    // A burst of motion is reported once, at the position the pointer has now.
    if (moved && running_) reportPointer();
}

void X11PointerWatch::ownerChanged(quint32 selection, quint32 owner) {
    if (selection != dndSelection_) return;
    ++changeCount_;
    // Followed before the list is read, so a list written in between is not missed.
    followDragSource(owner);
    readDragFormats();
    if (owner != XCB_WINDOW_NONE && formats_.isEmpty()) {
        showCatcher();
    } else {
        hideCatcher();
    }
}

void X11PointerWatch::followDragSource(quint32 owner) {
    if (owner == dragSource_) return;
    // The old source may be gone already; the error that brings is of no interest.
    const quint32 none = XCB_EVENT_MASK_NO_EVENT;
    if (dragSource_ != XCB_WINDOW_NONE)
        xcb_change_window_attributes(connection_, dragSource_, XCB_CW_EVENT_MASK, &none);
    dragSource_ = owner;
    const quint32 properties = XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (owner != XCB_WINDOW_NONE) xcb_change_window_attributes(connection_, owner, XCB_CW_EVENT_MASK, &properties);
}

void X11PointerWatch::readDragFormats() {
    formats_.clear();
    if (dragSource_ == XCB_WINDOW_NONE) return;
    auto reply = owned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, dragSource_, dndTypeList_, XCB_ATOM_ATOM, 0, 1024), nullptr));
    if (!reply || reply->format != 32) return;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) formats_.append(atomName(atoms[i]));
}

void X11PointerWatch::propertyChanged(quint32 window, quint32 property) {
    if (window != dragSource_ || property != dndTypeList_) return;
    readDragFormats();
    if (!formats_.isEmpty()) hideCatcher();
}

void X11PointerWatch::clientMessage(quint32 window, quint32 type, const quint32* data) {
    if (catcher_ == XCB_WINDOW_NONE || window != catcher_) return;
    const xcb_window_t source = data[0];
    if (type == dndEnter_) {
        hideCatcher();
        if (source != dragSource_) return;
        if (data[1] & moreThanThreeTypes) {
            readDragFormats();
        } else if (formats_.isEmpty()) {
            for (int i = 2; i <= 4; ++i) {
                if (data[i] != XCB_ATOM_NONE) formats_.append(atomName(data[i]));
            }
        }
    } else if (type == dndPosition_) {
        // The source waits for an answer to each position: no drop here.
        sendClientMessage(connection_, source, XCB_EVENT_MASK_NO_EVENT, source, dndStatus_, {catcher_});
        xcb_flush(connection_);
    }
}

// A window over the whole screen that takes no input and draws nothing, which
// drag sources see as a drop target.
void X11PointerWatch::showCatcher() {
    if (catcherShown_) return;
    if (catcher_ == XCB_WINDOW_NONE) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection_)); screens.rem > 0;
             xcb_screen_next(&screens)) {
            if (screens.data->root == root_) screen = screens.data;
        }
        catcher_ = xcb_generate_id(connection_);
        const quint32 overrideRedirect = 1;
        xcb_create_window(connection_, 0, catcher_, root_, 0, 0, screen->width_in_pixels, screen->height_in_pixels, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT,
                          &overrideRedirect);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, catcher_, dndAware_, XCB_ATOM_ATOM, 32, 1,
                            &xdndVersion);
    }
    const quint32 top = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection_, catcher_, XCB_CONFIG_WINDOW_STACK_MODE, &top);
    xcb_map_window(connection_, catcher_);
    xcb_flush(connection_);
    catcherShown_ = true;
}

void X11PointerWatch::hideCatcher() {
    if (!catcherShown_) return;
    xcb_unmap_window(connection_, catcher_);
    xcb_flush(connection_);
    catcherShown_ = false;
}

void X11PointerWatch::reportPress() {
    auto reply = owned(xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr));
    if (!reply) return;
    emit pressed(logicalPosition(QPointF(reply->root_x, reply->root_y)));
}

void X11PointerWatch::reportPointer() {
    auto reply = owned(xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr));
    if (!reply) return;
    emit moved(logicalPosition(QPointF(reply->root_x, reply->root_y)), (reply->mask & XCB_BUTTON_MASK_1) != 0);
}

}  // namespace tavlo::platform
