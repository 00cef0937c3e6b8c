#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

#include "platform/SyntheticKeyboard.h"

namespace tavlo::assistant::tools {

// One key with the modifiers held around it.
struct KeyCombination {
    platform::KeySym key = 0;
    platform::KeyModifiers modifiers;
    bool operator==(const KeyCombination&) const = default;
};

// Keyboard input to the focused window as the model names it: key
// combinations written as text ("cmd+shift+n"), single presses and typed text.
// The Command key of the model's vocabulary is Control here, the key that
// plays its part in Linux shortcuts. It checks no permission and asks
// nothing: its callers do, and bring the target to the front first.
class ZiboKeyboard {
public:
    // Blocks the calling thread; tests record the pauses instead.
    using Pause = std::function<void(std::chrono::milliseconds)>;

    // At most this many UTF-16 units go out in one piece of typed text.
    static constexpr int kChunkUnits = 16;
    static constexpr std::chrono::milliseconds kChunkPause{12};
    static constexpr std::chrono::milliseconds kLineBreakPause{15};

    explicit ZiboKeyboard(platform::SyntheticKeyboard& keyboard, Pause pause = sleep);

    // The process's keyboard over the X server's.
    static ZiboKeyboard& shared();

    // Upper-case key names ("RETURN", "A", "F5", "/") → their keys.
    static const QHash<QString, platform::KeySym>& codes();
    // Every string is split at "+"; the pieces are modifiers and exactly one key
    // name, in any letter case. Nothing for no key, two keys or an unknown name.
    static std::optional<KeyCombination> combination(const QStringList& keys);

    // One press and release, synchronous; any thread.
    void key(platform::KeySym key, platform::KeyModifiers modifiers);
    // Types `text` in pieces of at most kChunkUnits UTF-16 units that never
    // split a character, pausing between pieces; a line break goes out as
    // Shift+Return. Blocks until the last piece is out: call it off the main
    // thread, or use typeInBackground().
    void type(const QString& text);
    // type() on the thread pool; ends when the last piece is out, cancelled or not.
    QCoro::Task<> typeInBackground(QString text);

private:
    static void sleep(std::chrono::milliseconds duration);

    platform::SyntheticKeyboard& keyboard_;
    Pause pause_;
};

}  // namespace tavlo::assistant::tools
