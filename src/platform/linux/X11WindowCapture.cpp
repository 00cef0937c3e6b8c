#include "platform/linux/X11WindowCapture.h"

#include <xcb/composite.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <QRegion>
#include <chrono>
#include <cstring>
#include <thread>

#include "core/Logging.h"
#include "platform/linux/XcbReplies.h"

namespace tavlo::platform {
namespace {

// How long a first capture waits for the window to draw into its new pixmap.
constexpr std::chrono::milliseconds kFirstDrawWait{500};

QImage imageFrom(xcb_get_image_reply_t* reply, int width, int height) {
    // 24- and 32-bit visuals hold 32-bit pixels in the server's byte order: BGRA on the little-endian hosts we build
    // for.
    const int bytes = xcb_get_image_data_length(reply);
    if (bytes < width * height * 4) return {};
    const QImage::Format format = reply->depth == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    QImage image(width, height, format);
    const int stride = bytes / height;
    const uint8_t* data = xcb_get_image_data(reply);
    for (int row = 0; row < height; ++row) std::memcpy(image.scanLine(row), data + row * stride, size_t(width) * 4);
    return image;
}

}  // namespace

struct X11WindowCapture::Connection {
    xcb_connection_t* xcb = nullptr;
    bool ready = false;
    bool composite = false;
    uint8_t damageEvent = 0;  // 0 without the Damage extension
    QSet<xcb_window_t> redirected;

    Connection() {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) return;
        xcb = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(xcb)) return;
        ready = true;
        const xcb_query_extension_reply_t* compositeExtension = xcb_get_extension_data(xcb, &xcb_composite_id);
        if (compositeExtension && compositeExtension->present) {
            // Name Window Pixmap needs version 0.2.
            const XcbReply<xcb_composite_query_version_reply_t> version(
                xcb_composite_query_version_reply(xcb, xcb_composite_query_version(xcb, 0, 4), nullptr));
            composite = version && (version->major_version > 0 || version->minor_version >= 2);
        }
        const xcb_query_extension_reply_t* damageExtension = xcb_get_extension_data(xcb, &xcb_damage_id);
        if (composite && damageExtension && damageExtension->present) {
            const XcbReply<xcb_damage_query_version_reply_t> version(
                xcb_damage_query_version_reply(xcb, xcb_damage_query_version(xcb, 1, 1), nullptr));
            if (version) damageEvent = damageExtension->first_event + XCB_DAMAGE_NOTIFY;
        }
    }
    ~Connection() {
        if (xcb) xcb_disconnect(xcb);
    }

    // Redirects the window into a pixmap of its own and waits until it has
    // drawn all of it there: the new pixmap starts out empty.
    void redirect(xcb_window_t window, const QRect& area) {
        xcb_damage_damage_t damage = XCB_NONE;
        if (damageEvent) {
            damage = xcb_generate_id(xcb);
            xcb_damage_create(xcb, damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        }
        const XcbReply<xcb_generic_error_t> error(xcb_request_check(
            xcb, xcb_composite_redirect_window_checked(xcb, window, XCB_COMPOSITE_REDIRECT_AUTOMATIC)));
        if (error) {
            if (damage != XCB_NONE) xcb_damage_destroy(xcb, damage);
            return;
        }
        redirected.insert(window);
        if (damage == XCB_NONE) return;
        const auto deadline = std::chrono::steady_clock::now() + kFirstDrawWait;
        QRegion drawnArea;
        const auto drawn = [&] { return QRegion(area).subtracted(drawnArea).isEmpty(); };
        while (!drawn() && std::chrono::steady_clock::now() < deadline) {
            while (const XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(xcb)}) {
                if ((event->response_type & ~0x80) != damageEvent) continue;
                const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
                if (notify->drawable != window) continue;
                drawnArea += QRect(notify->area.x, notify->area.y, notify->area.width, notify->area.height);
            }
            if (!drawn()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        xcb_damage_destroy(xcb, damage);
        if (!drawn()) qCInfo(lcPlatform) << "A redirected window drew nothing within" << kFirstDrawWait.count() << "ms";
    }

    QImage read(xcb_drawable_t drawable, int width, int height) {
        const XcbReply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
            xcb, xcb_get_image(xcb, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, 0, 0, uint16_t(width), uint16_t(height), ~0u),
            nullptr));
        if (!reply) return {};
        return imageFrom(reply.get(), width, height);
    }
};

X11WindowCapture::X11WindowCapture() : connection_(std::make_unique<Connection>()) {
    if (!connection_->ready) qCInfo(lcPlatform) << "No X display; no window captures";
}

X11WindowCapture::~X11WindowCapture() = default;

X11WindowCapture& X11WindowCapture::shared() {
    static X11WindowCapture capture;
    return capture;
}

QImage X11WindowCapture::capture(quint32 windowId) {
    const std::lock_guard lock(mutex_);
    Connection& x = *connection_;
    if (!x.ready) return {};
    xcb_connection_t* xcb = x.xcb;
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(xcb, xcb_get_geometry(xcb, windowId), nullptr));
    if (!geometry || geometry->width == 0 || geometry->height == 0) return {};
    if (geometry->depth != 24 && geometry->depth != 32) {
        qCWarning(lcPlatform) << "Cannot read a window of depth" << geometry->depth;
        return {};
    }
    if (x.composite) {
        if (!x.redirected.contains(windowId)) x.redirect(windowId, QRect(0, 0, geometry->width, geometry->height));
        if (x.redirected.contains(windowId)) {
            const xcb_pixmap_t pixmap = xcb_generate_id(xcb);
            const XcbReply<xcb_generic_error_t> error(
                xcb_request_check(xcb, xcb_composite_name_window_pixmap_checked(xcb, windowId, pixmap)));
            if (!error) {
                QImage image = x.read(pixmap, geometry->width, geometry->height);
                xcb_free_pixmap(xcb, pixmap);
                if (!image.isNull()) return image;
            }
        }
    }
    return x.read(windowId, geometry->width, geometry->height);
}

}  // namespace tavlo::platform
