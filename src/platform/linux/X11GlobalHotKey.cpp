#include "platform/linux/X11GlobalHotKey.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdlib>
#include <memory>

#include "core/Logging.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbReplies.h"

namespace tavlo::platform {

namespace {

constexpr xcb_keysym_t spaceKeysym = 0x0020;
constexpr xcb_keysym_t numLockKeysym = 0xff7f;

quint16 x11Modifiers(int modifiers) {
    quint16 mask = 0;
    if (modifiers & HotKeyCombination::shift) mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & HotKeyCombination::control) mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & HotKeyCombination::alt) mask |= XCB_MOD_MASK_1;
    if (modifiers & HotKeyCombination::super) mask |= XCB_MOD_MASK_4;
    return mask;
}

}  // namespace

X11GlobalHotKey::X11GlobalHotKey() = default;

X11GlobalHotKey::~X11GlobalHotKey() {
    release();
    delete notifier_;
    if (connection_ != nullptr) xcb_disconnect(connection_);
}

bool X11GlobalHotKey::connectOnce() {
    if (connection_ != nullptr) return true;
    int screenNumber = 0;
    xcb_connection_t* connection = connectToDisplay(failed_, screenNumber, "hot key");
    if (connection == nullptr) return false;
    connection_ = connection;
    root_ = rootWindow(connection, screenNumber);
    readKeyboard();
    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read);
    QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { drain(); });
    return true;
}

// Finds the key that types a space and the modifier bit Num Lock sits on.
void X11GlobalHotKey::readKeyboard() {
    const QList<xcb_keycode_t> spaceKeys = keycodesTyping(connection_, spaceKeysym);
    if (!spaceKeys.isEmpty()) spaceKeycode_ = spaceKeys.first();
    const QList<xcb_keycode_t> numLockKeys = keycodesTyping(connection_, numLockKeysym);
    const xcb_keycode_t numLockKeycode = numLockKeys.isEmpty() ? 0 : numLockKeys.first();
    auto modifiers = owned(xcb_get_modifier_mapping_reply(connection_, xcb_get_modifier_mapping(connection_), nullptr));
    if (!modifiers || numLockKeycode == 0) return;
    const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(modifiers.get());
    const int perModifier = modifiers->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            if (keycodes[modifier * perModifier + i] == numLockKeycode) numLockMask_ = quint16(1 << modifier);
        }
    }
}

QList<quint16> X11GlobalHotKey::lockVariants() const {
    QList<quint16> variants{0, XCB_MOD_MASK_LOCK};
    if (numLockMask_ != 0) variants << numLockMask_ << quint16(numLockMask_ | XCB_MOD_MASK_LOCK);
    return variants;
}

bool X11GlobalHotKey::grab(HotKeyCombination combination) {
    release();
    if (!connectOnce() || spaceKeycode_ == 0) return false;
    const quint16 modifiers = x11Modifiers(combination.modifiers);
    QList<xcb_void_cookie_t> cookies;
    for (const quint16 lock : lockVariants()) {
        cookies << xcb_grab_key_checked(connection_, 1, root_, quint16(modifiers | lock), spaceKeycode_,
                                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    }
    bool refused = false;
    for (const auto& cookie : cookies) {
        if (auto error = owned(xcb_request_check(connection_, cookie))) refused = true;
    }
    heldModifiers_ = modifiers;
    if (refused) {
        // Whatever variants did succeed are of no use on their own.
        release();
        qCWarning(lcPlatform) << "The hot key is held by another program";
        return false;
    }
    return true;
}

void X11GlobalHotKey::release() {
    if (!heldModifiers_ || connection_ == nullptr) return;
    for (const quint16 lock : lockVariants()) {
        xcb_ungrab_key(connection_, spaceKeycode_, root_, quint16(*heldModifiers_ | lock));
    }
    xcb_flush(connection_);
    heldModifiers_.reset();
}

void X11GlobalHotKey::drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const auto kept = owned(event);
        const quint8 type = event->response_type & 0x7f;
        if (type == XCB_KEY_RELEASE) {
            lastReleaseTime_ = reinterpret_cast<const xcb_key_release_event_t*>(event)->time;
            continue;
        }
        if (type != XCB_KEY_PRESS || !heldModifiers_) continue;
        const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
        // A held key repeats as a release and a press with the same time stamp.
        if (press->time == lastReleaseTime_) continue;
        const quint16 ignored = quint16(XCB_MOD_MASK_LOCK | numLockMask_);
        if (press->detail != spaceKeycode_ || (press->state & ~ignored & 0xff) != *heldModifiers_) continue;
        if (!handler_) continue;
        // The press is handed on after the event reading is over.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [alive = std::weak_ptr<bool>(alive_), this] {
                if (!alive.expired() && handler_) handler_();
            },
            Qt::QueuedConnection);
    }
}

}  // namespace tavlo::platform
