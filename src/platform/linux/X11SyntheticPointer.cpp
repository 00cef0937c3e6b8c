#include "platform/linux/X11SyntheticPointer.h"

#include <cmath>
#include <optional>

#include "core/Logging.h"
#include "platform/linux/LogicalPixels.h"
#include "platform/linux/XTestConnection.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbReplies.h"

namespace tavlo::platform {
namespace {
constexpr uint8_t kLeftButton = 1;
constexpr uint8_t kRightButton = 3;
constexpr uint8_t kWheelUp = 4;
constexpr uint8_t kWheelDown = 5;
}  // namespace

struct X11SyntheticPointer::Connection : XTestConnection {
    void moveTo(QPointF logical) { moveToDevicePixel(devicePosition(logical)); }
    void moveToDevicePixel(QPointF point) {
        send(XCB_MOTION_NOTIFY, 0, int16_t(std::lround(point.x())), int16_t(std::lround(point.y())));
    }
    struct Pointer {
        QPoint at;
        // The top-level window under the pointer, which takes a click there (an
        // input-transparent window does not count); none over the bare desktop.
        xcb_window_t window = XCB_NONE;
    };
    // Where the pointer is once the server has handled everything sent before.
    std::optional<Pointer> pointer() {
        const XcbReply<xcb_query_pointer_reply_t> reply(
            xcb_query_pointer_reply(xcb, xcb_query_pointer(xcb, root), nullptr));
        if (!reply || !reply->same_screen) return std::nullopt;
        return Pointer{QPoint(reply->root_x, reply->root_y), reply->child};
    }
    // The process that draws where the pointer is inside `window`: going down
    // from it, the first window that names its process. A window manager's
    // frame names none, the application's window inside it does, and so do
    // menus and other windows no manager frames. 0 when none names one.
    qint64 processUnderPointer(xcb_window_t window) {
        if (processAtom == XCB_ATOM_NONE) processAtom = internedAtom(xcb, "_NET_WM_PID");
        // Frames nest the application's window a level or two down; deeper ones are the application's own.
        constexpr int kDepth = 6;
        for (int depth = 0; depth < kDepth && window != XCB_NONE; ++depth) {
            const XcbReply<xcb_get_property_reply_t> property(xcb_get_property_reply(
                xcb, xcb_get_property(xcb, 0, window, processAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
            if (property && property->format == 32 && xcb_get_property_value_length(property.get()) == 4) {
                return *static_cast<const uint32_t*>(xcb_get_property_value(property.get()));
            }
            const XcbReply<xcb_query_pointer_reply_t> below(
                xcb_query_pointer_reply(xcb, xcb_query_pointer(xcb, window), nullptr));
            if (!below) return 0;
            window = below->child;
        }
        return 0;
    }
    void press(uint8_t button) {
        send(XCB_BUTTON_PRESS, button);
        send(XCB_BUTTON_RELEASE, button);
    }

    xcb_atom_t processAtom = XCB_ATOM_NONE;
};

X11SyntheticPointer::X11SyntheticPointer() : connection_(std::make_unique<Connection>()) {
    if (!connection_->ready)
        qCInfo(lcPlatform) << "No X display with the XTest extension; synthetic pointer does nothing";
}

X11SyntheticPointer::~X11SyntheticPointer() = default;

std::unique_ptr<X11SyntheticPointer> X11SyntheticPointer::connect() {
    auto pointer = std::make_unique<X11SyntheticPointer>();
    if (!pointer->available()) return nullptr;
    return pointer;
}

X11SyntheticPointer& X11SyntheticPointer::shared() {
    static X11SyntheticPointer pointer;
    return pointer;
}

bool X11SyntheticPointer::available() const {
    return connection_->ready;
}

void X11SyntheticPointer::click(QPointF at, PointerButton button, int count) {
    const std::lock_guard lock(mutex_);
    Connection& x = *connection_;
    if (!x.ready) return;
    x.moveTo(at);
    for (int i = 0; i < count; ++i) x.press(button == PointerButton::Right ? kRightButton : kLeftButton);
    x.roundTrip();
}

AreaClick X11SyntheticPointer::clickInside(const QRect& area, qint64 owner, PointerButton button, int count) {
    const std::lock_guard lock(mutex_);
    Connection& x = *connection_;
    if (!x.ready) return AreaClick::Unreachable;
    x.moveToDevicePixel(QRectF(area).center());
    const auto pointer = x.pointer();
    if (!pointer || !area.contains(pointer->at) || pointer->window == XCB_NONE) return AreaClick::Unreachable;
    // A window kept above the owner's, or one that came up over it since the
    // place was read, would take the press. One that names no process is no
    // program's window the user could move: a window manager's title bar.
    const qint64 process = x.processUnderPointer(pointer->window);
    if (process == 0) return AreaClick::Unreachable;
    if (process != owner) return AreaClick::Covered;
    for (int i = 0; i < count; ++i) x.press(button == PointerButton::Right ? kRightButton : kLeftButton);
    x.roundTrip();
    return AreaClick::Clicked;
}

void X11SyntheticPointer::move(QPointF to) {
    const std::lock_guard lock(mutex_);
    Connection& x = *connection_;
    if (!x.ready) return;
    x.moveTo(to);
    x.roundTrip();
}

void X11SyntheticPointer::scroll(int pixels) {
    if (pixels == 0) return;
    const std::lock_guard lock(mutex_);
    Connection& x = *connection_;
    if (!x.ready) return;
    const int notches = std::max(1, int(std::lround(std::abs(pixels) / double(kPixelsPerNotch))));
    for (int i = 0; i < notches; ++i) x.press(pixels > 0 ? kWheelUp : kWheelDown);
    x.roundTrip();
}

}  // namespace tavlo::platform
