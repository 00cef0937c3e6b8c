#include "platform/linux/X11SyntheticPointer.h"

#include <cmath>
#include <optional>

#include "core/Logging.h"
#include "platform/linux/LogicalPixels.h"
#include "platform/linux/XTestConnection.h"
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
    // Where the pointer is once the server has handled everything sent before.
    std::optional<QPoint> pointer() {
        const XcbReply<xcb_query_pointer_reply_t> reply(
            xcb_query_pointer_reply(xcb, xcb_query_pointer(xcb, root), nullptr));
        if (!reply || !reply->same_screen) return std::nullopt;
        return QPoint(reply->root_x, reply->root_y);
    }
    void press(uint8_t button) {
        send(XCB_BUTTON_PRESS, button);
        send(XCB_BUTTON_RELEASE, button);
    }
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

bool X11SyntheticPointer::clickInside(const QRect& area, PointerButton button, int count) {
    const std::lock_guard lock(mutex_);
    Connection& x = *connection_;
    if (!x.ready) return false;
    x.moveToDevicePixel(QRectF(area).center());
    const auto at = x.pointer();
    if (!at || !area.contains(*at)) return false;
    for (int i = 0; i < count; ++i) x.press(button == PointerButton::Right ? kRightButton : kLeftButton);
    x.roundTrip();
    return true;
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
