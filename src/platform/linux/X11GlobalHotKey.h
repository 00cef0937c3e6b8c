#pragma once

#include <QList>
#include <optional>

#include "platform/GlobalHotKey.h"

class QSocketNotifier;
struct xcb_connection_t;

namespace tavlo::platform {

// Space with modifiers grabbed on the root window of the X display
// (`XGrabKey`), on a connection of its own. Caps Lock and Num Lock are
// modifiers to X, so the combination is grabbed once with each of them on
// and off; a press then counts whatever lock is on. Without an X display
// every grab is refused.
class X11GlobalHotKey : public GlobalHotKey {
public:
    X11GlobalHotKey();
    ~X11GlobalHotKey() override;
    X11GlobalHotKey(const X11GlobalHotKey&) = delete;
    X11GlobalHotKey& operator=(const X11GlobalHotKey&) = delete;

    bool grab(HotKeyCombination combination) override;
    void release() override;
    bool displayReachable() override { return connectOnce(); }
    void setHandler(std::function<void()> handler) override { handler_ = std::move(handler); }

private:
    bool connectOnce();
    void readKeyboard();
    void drain();
    QList<quint16> lockVariants() const;

    xcb_connection_t* connection_ = nullptr;
    bool failed_ = false;
    quint32 root_ = 0;
    quint8 spaceKeycode_ = 0;
    quint16 numLockMask_ = 0;
    QSocketNotifier* notifier_ = nullptr;
    std::optional<quint16> heldModifiers_;
    quint32 lastReleaseTime_ = 0;
    std::function<void()> handler_;
    // Lets a queued press know the hot key still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tavlo::platform
