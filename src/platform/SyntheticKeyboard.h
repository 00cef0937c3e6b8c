#pragma once

#include <QFlags>
#include <QString>

namespace tavlo::platform {

// A key by what it means rather than where it sits: an X keysym, the key
// naming that X11 and xkbcommon share ("a" 0x61, Return 0xff0d, F1 0xffbe).
using KeySym = quint32;

namespace keys {
constexpr KeySym Return = 0xff0d;
constexpr KeySym BackSpace = 0xff08;
constexpr KeySym Tab = 0xff09;
constexpr KeySym Escape = 0xff1b;
constexpr KeySym Delete = 0xffff;
constexpr KeySym A = 0x61;  // the letter key, also the key of select-all
}  // namespace keys

// Modifier keys held down around one synthetic key press.
enum class KeyModifier : quint8 {
    Shift = 1 << 0,
    Control = 1 << 1,
    Alt = 1 << 2,
    Super = 1 << 3,
};
Q_DECLARE_FLAGS(KeyModifiers, KeyModifier)
Q_DECLARE_OPERATORS_FOR_FLAGS(KeyModifiers)

// Synthetic keyboard input to whichever window has the keyboard focus now.
// It checks no permission and asks nothing: its callers do. Calls may come
// from any thread; an implementation serialises them.
class SyntheticKeyboard {
public:
    virtual ~SyntheticKeyboard() = default;

    // Presses and releases one key with exactly `modifiers` held (modifier
    // keys still down are let go first), no pause between down and up. A key
    // the keyboard cannot produce is skipped.
    virtual void press(KeySym key, KeyModifiers modifiers) = 0;
    // Types the characters as they stand, whatever the keyboard layout, with
    // no modifier held (modifier keys still down are let go first). A line
    // break (a line feed, or a carriage return and line feed) is Shift+Return;
    // every other control character, a lone carriage return too, is typed as
    // its character and never pressed as its key (Return, Tab, BackSpace, Escape).
    virtual void type(const QString& text) = 0;
};

}  // namespace tavlo::platform
