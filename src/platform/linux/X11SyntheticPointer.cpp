#include "platform/linux/X11SyntheticPointer.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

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
// How long a program is given to take a move of the pointer before a press.
constexpr std::chrono::milliseconds kSettle(40);

// A pixel of `area` a little off its centre, the centre itself when the area is too small to hold another.
QPointF besideCentre(const QRect& area) {
    constexpr int kOffset = 3;
    const QPointF centre = QRectF(area).center();
    return centre + QPointF(area.width() > 2 * kOffset ? kOffset : 0, area.height() > 2 * kOffset ? kOffset : 0);
}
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
    // The application window that takes a press at the pointer inside the
    // top-level `window`: going down from it, the first window the window
    // manager manages (it marks each with WM_STATE). A reparenting manager's
    // frame holds the application's window a level or two down; none when the
    // pointer is on the frame's own title bar or borders, or `window` is no
    // managed one, as a menu is.
    xcb_window_t managedUnderPointer(xcb_window_t window) {
        if (stateAtom == XCB_ATOM_NONE) stateAtom = internedAtom(xcb, "WM_STATE");
        // Deeper ones are the application's own.
        constexpr int kDepth = 6;
        for (int depth = 0; depth < kDepth && window != XCB_NONE; ++depth) {
            const XcbReply<xcb_get_property_reply_t> property(
                xcb_get_property_reply(xcb, xcb_get_property(xcb, 0, window, stateAtom, stateAtom, 0, 0), nullptr));
            if (property && property->type == stateAtom) return window;
            const XcbReply<xcb_query_pointer_reply_t> below(
                xcb_query_pointer_reply(xcb, xcb_query_pointer(xcb, window), nullptr));
            if (!below) return XCB_NONE;
            window = below->child;
        }
        return XCB_NONE;
    }
    // A window no manager frames: a menu, a tooltip, a notification.
    bool unmanagedByDesign(xcb_window_t window) {
        const XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(xcb, xcb_get_window_attributes(xcb, window), nullptr));
        return attributes && attributes->override_redirect;
    }
    void press(uint8_t button) {
        send(XCB_BUTTON_PRESS, button);
        send(XCB_BUTTON_RELEASE, button);
    }

    xcb_atom_t stateAtom = XCB_ATOM_NONE;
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

AreaClick X11SyntheticPointer::clickInside(const QRect& area, quint32 window, PointerButton button, int count) {
    const std::lock_guard lock(mutex_);
    Connection& x = *connection_;
    // GTK 4 takes a popup shown under the pointer at rest for part of the window below it, and hands a press that
    // comes with the move onto the popup to that window, where it presses nothing. The pointer first moves inside
    // the place, as a hand's does, and the program is given a frame or two to take that move before the press.
    if (x.ready && x.unmanagedByDesign(window)) {
        x.moveToDevicePixel(besideCentre(area));
        x.roundTrip();
        std::this_thread::sleep_for(kSettle);
    }
    const AreaClick reached = reachLocked(area, window);
    if (reached != AreaClick::Clicked) return reached;
    for (int i = 0; i < count; ++i) x.press(button == PointerButton::Right ? kRightButton : kLeftButton);
    x.roundTrip();
    return AreaClick::Clicked;
}

AreaClick X11SyntheticPointer::reach(const QRect& area, quint32 window) {
    const std::lock_guard lock(mutex_);
    Connection& x = *connection_;
    // Only a look: the pointer goes back to where the user left it.
    const auto before = x.ready ? x.pointer() : std::nullopt;
    const AreaClick reached = reachLocked(area, window);
    if (before) {
        x.moveToDevicePixel(before->at);
        x.roundTrip();
    }
    return reached;
}

AreaClick X11SyntheticPointer::reachLocked(const QRect& area, quint32 window) {
    Connection& x = *connection_;
    if (!x.ready) return AreaClick::Unreachable;
    x.moveToDevicePixel(QRectF(area).center());
    const auto pointer = x.pointer();
    if (!pointer || !area.contains(pointer->at) || pointer->window == XCB_NONE) return AreaClick::Unreachable;
    // Any other window there would take the press: one kept above the target,
    // one that came up over it since the place was read, and the target
    // program's own palettes and open menus alike. Without a window manager
    // the top-level window is the application's own.
    if (pointer->window != window) {
        const xcb_window_t managed = x.managedUnderPointer(pointer->window);
        if (managed == XCB_NONE && !x.unmanagedByDesign(pointer->window)) return AreaClick::Unreachable;
        if (managed != window) return AreaClick::Covered;
    }
    return AreaClick::Clicked;
}

void X11SyntheticPointer::move(QPointF to) {
    const std::lock_guard lock(mutex_);
    Connection& x = *connection_;
    if (!x.ready) return;
    x.moveTo(to);
    x.roundTrip();
}

AreaClick X11SyntheticPointer::scrollInside(const QRect& area, quint32 window, int pixels) {
    const std::lock_guard lock(mutex_);
    const AreaClick reached = reachLocked(area, window);
    if (reached == AreaClick::Clicked) turnWheelLocked(pixels);
    return reached;
}

void X11SyntheticPointer::scroll(int pixels) {
    const std::lock_guard lock(mutex_);
    turnWheelLocked(pixels);
}

void X11SyntheticPointer::turnWheelLocked(int pixels) {
    Connection& x = *connection_;
    if (pixels == 0 || !x.ready) return;
    const int notches = std::max(1, int(std::lround(std::abs(pixels) / double(kPixelsPerNotch))));
    for (int i = 0; i < notches; ++i) x.press(pixels > 0 ? kWheelUp : kWheelDown);
    x.roundTrip();
}

}  // namespace tavlo::platform
