#include "platform/linux/X11EscapeKey.h"

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <QSocketNotifier>
#include <cstdlib>
#include <memory>

#include "core/Logging.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbReplies.h"

namespace tavlo::platform {

namespace {

constexpr xcb_keysym_t escapeSymbol = 0xff1b;

}  // namespace

X11EscapeKey::X11EscapeKey(QObject* parent) : EscapeKey(parent) {}

X11EscapeKey::~X11EscapeKey() {
    delete notifier_;
    if (connection_ != nullptr) xcb_disconnect(connection_);
}

bool X11EscapeKey::connect() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        qCWarning(lcPlatform) << "No X display for the Escape key";
        return false;
    }
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(connection, &xcb_input_id);
    if (input == nullptr || !input->present) {
        xcb_disconnect(connection);
        qCWarning(lcPlatform) << "The X server lacks XInput2: no global Escape key";
        return false;
    }
    connection_ = connection;
    inputOpcode_ = input->major_opcode;
    std::free(xcb_input_xi_query_version_reply(connection, xcb_input_xi_query_version(connection, 2, 2), nullptr));
    root_ = rootWindow(connection, screenNumber);
    readEscapeCodes();
    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read);
    QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { drain(); });
    return true;
}

void X11EscapeKey::readEscapeCodes() {
    escapeCodes_.clear();
    for (const xcb_keycode_t code : keycodesTyping(connection_, escapeSymbol)) escapeCodes_.insert(code);
}

void X11EscapeKey::start() {
    if (connection_ == nullptr && !connect()) return;
    struct {
        xcb_input_event_mask_t header;
        quint32 mask;
    } events{{XCB_INPUT_DEVICE_ALL, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS};
    xcb_input_xi_select_events(connection_, root_, 1, &events.header);
    // Once start() returns the server has the selection, so no key made after it is missed.
    waitForServer(connection_);
}

void X11EscapeKey::drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const auto kept = owned(event);
        if ((event->response_type & 0x7f) == XCB_MAPPING_NOTIFY) {
            readEscapeCodes();
            continue;
        }
        if ((event->response_type & 0x7f) != XCB_GE_GENERIC) continue;
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        if (generic->extension != inputOpcode_ || generic->event_type != XCB_INPUT_RAW_KEY_PRESS) continue;
        const auto* raw = reinterpret_cast<const xcb_input_raw_key_press_event_t*>(event);
        // Raw events arrive for the physical device and again for its master; only the first counts.
        if (raw->deviceid != raw->sourceid) continue;
        if (escapeCodes_.contains(raw->detail)) emit pressed();
    }
}

}  // namespace tavlo::platform
