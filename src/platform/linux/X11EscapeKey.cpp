#include "platform/linux/X11EscapeKey.h"

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <QSocketNotifier>
#include <cstdlib>
#include <memory>

#include "core/Logging.h"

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
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    root_ = screens.data->root;
    readEscapeCodes();
    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read);
    QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { drain(); });
    return true;
}

void X11EscapeKey::readEscapeCodes() {
    escapeCodes_.clear();
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
        xcb_get_keyboard_mapping_reply(connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, count),
                                       nullptr),
        &std::free);
    if (!mapping) return;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perCode = mapping->keysyms_per_keycode;
    for (int code = 0; code < count; ++code) {
        for (int column = 0; column < perCode; ++column) {
            if (symbols[code * perCode + column] == escapeSymbol) escapeCodes_.insert(setup->min_keycode + code);
        }
    }
}

void X11EscapeKey::start() {
    if (connection_ == nullptr && !connect()) return;
    struct {
        xcb_input_event_mask_t header;
        quint32 mask;
    } events{{XCB_INPUT_DEVICE_ALL, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS};
    xcb_input_xi_select_events(connection_, root_, 1, &events.header);
    // A round trip: once start() returns the server has the selection, so no key made after it is missed.
    free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

void X11EscapeKey::drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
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
