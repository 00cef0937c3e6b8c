#include "platform/linux/X11ClickThrough.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include "core/Logging.h"
#include "platform/linux/XcbReplies.h"

namespace tavlo::platform {

X11ClickThrough::X11ClickThrough() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const xcb_query_extension_reply_t* fixes =
        xcb_connection_has_error(connection) == 0 ? xcb_get_extension_data(connection, &xcb_xfixes_id) : nullptr;
    if (fixes == nullptr || !fixes->present) {
        qCWarning(lcPlatform) << "No X display with XFixes: clicks cannot pass through windows";
        xcb_disconnect(connection);
        return;
    }
    // XFixes answers nothing but its version until a client has asked for it.
    const auto version =
        owned(xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 5, 0), nullptr));
    if (!version || version->major_version < 2) {
        qCWarning(lcPlatform) << "XFixes before version 2 has no window regions: clicks cannot pass through windows";
        xcb_disconnect(connection);
        return;
    }
    connection_ = connection;
}

X11ClickThrough::~X11ClickThrough() {
    if (connection_ != nullptr) xcb_disconnect(connection_);
}

X11ClickThrough& X11ClickThrough::shared() {
    static X11ClickThrough clickThrough;
    return clickThrough;
}

void X11ClickThrough::letClicksThrough(quint32 window) {
    if (connection_ == nullptr || window == 0) return;
    const xcb_xfixes_region_t nothing = xcb_generate_id(connection_);
    xcb_xfixes_create_region(connection_, nothing, 0, nullptr);
    const xcb_void_cookie_t set =
        xcb_xfixes_set_window_shape_region_checked(connection_, window, XCB_SHAPE_SK_INPUT, 0, 0, nothing);
    xcb_xfixes_destroy_region(connection_, nothing);
    // Waited for, so the region holds before the caller goes on.
    if (const auto error = owned(xcb_request_check(connection_, set)))
        qCWarning(lcPlatform) << "The window" << window << "kept its input region: X error" << error->error_code;
}

}  // namespace tavlo::platform
