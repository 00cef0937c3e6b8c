#pragma once

class QWindow;

namespace tavlo::drawer {

// One mouse-down or key-down as the click and Escape rules see it.
struct InputEvent {
    enum class Kind {
        // A left or right press seen anywhere on the desktop.
        globalPress,
        // A left or right press delivered to this program.
        localPress,
        // A key press delivered to this program.
        keyPress,
    };
    Kind kind;
    // keyPress: the key is Escape.
    bool escape = false;
    // localPress: the window of this program the press was delivered to, if any.
    const QWindow* window = nullptr;
    bool hasWindow = true;
    // localPress: that window is the island's own panel.
    bool islandPanel = false;
    // globalPress: it landed on a window of this program, whose own press follows as a localPress.
    bool overOwnWindow = false;
};

struct InputState {
    bool sessionActive = false;
    bool auxiliaryPresented = false;
};

struct InputDecision {
    bool cancelSession = false;
    bool hide = false;
    // The event is not delivered on.
    bool swallow = false;

    friend bool operator==(const InputDecision&, const InputDecision&) = default;
};

// Escape ends a voice session (and goes no further) only while one is
// active; a click anywhere dismisses the transient voice and screen feedback,
// except on the island's panel, a press without a window, or while a chooser
// the program opened is up. Clicks are never swallowed.
InputDecision decide(const InputEvent& event, const InputState& state);

}  // namespace tavlo::drawer
