#pragma once

#include <QObject>
#include <memory>
#include <mutex>

#include "core/Clock.h"
#include "platform/SyntheticKeyboard.h"

namespace tavlo::platform {

// Key presses and typing through the XTest extension on an xcb connection of
// its own to $DISPLAY. A character that no key of the current layout makes
// is typed by mapping it to a spare keycode first; the spare codes go back to
// no symbol once typing has rested a while (on `scheduler`, main thread).
// Calls are serialised, so one instance serves any thread.
class X11SyntheticKeyboard : public QObject, public SyntheticKeyboard {
    Q_OBJECT
public:
    explicit X11SyntheticKeyboard(core::Scheduler& scheduler, QObject* parent = nullptr);
    ~X11SyntheticKeyboard() override;

    // Nullptr when there is no X display or it has no XTest extension.
    static std::unique_ptr<X11SyntheticKeyboard> connect(core::Scheduler& scheduler);
    // The process's keyboard on the system scheduler; one that does nothing without a display.
    static X11SyntheticKeyboard& shared();

    void press(KeySym key, KeyModifiers modifiers) override;
    // Returns once the focused program has read the typed keys, when it
    // answers pings (at most a few seconds for a hung one).
    void type(const QString& text) override;

    // Gives every borrowed spare keycode back to no symbol at once.
    void restoreSpareKeys();

private:
    struct Connection;
    void scheduleRestore();
    void restoreIdleSpareKeys();

    core::Scheduler& scheduler_;
    core::TimerHandle restoreTimer_;  // main thread only
    std::unique_ptr<Connection> connection_;
    std::mutex mutex_;
};

}  // namespace tavlo::platform
