#pragma once

#include <functional>

namespace tavlo::platform {

// A key combination held as the desktop's modifiers plus one key; Space is
// the only key the application asks for.
struct HotKeyCombination {
    enum Modifier { shift = 1, control = 2, alt = 4, super = 8 };
    int modifiers = 0;

    friend bool operator==(const HotKeyCombination&, const HotKeyCombination&) = default;
};

// One system-wide key combination that reaches this program whichever
// window has the keyboard. Main thread only.
class GlobalHotKey {
public:
    virtual ~GlobalHotKey() = default;

    // Takes Space with `combination`'s modifiers for this program alone; false
    // (and nothing held) when the desktop refuses it, typically because another
    // program holds the same combination. A combination held before is let go first.
    virtual bool grab(HotKeyCombination combination) = 0;
    // Whether there is a desktop to ask at all: false without an X display (Xwayland counts as one), where every grab
    // fails whatever the combination.
    virtual bool displayReachable() = 0;
    // Lets the held combination go; nothing when none is held.
    virtual void release() = 0;
    // Runs on the main thread for every press of the held combination; until
    // one is set, presses are dropped.
    virtual void setHandler(std::function<void()> handler) = 0;
};

}  // namespace tavlo::platform
