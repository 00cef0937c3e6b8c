#include "platform/linux/X11SyntheticKeyboard.h"

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon.h>

#include <QMetaObject>
#include <chrono>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include "core/Clock.h"
#include "core/Logging.h"
#include "platform/linux/X11FocusedProgramPing.h"
#include "platform/linux/XTestConnection.h"
#include "platform/linux/XcbReplies.h"

namespace tavlo::platform {
namespace {

using Moment = std::chrono::steady_clock::time_point;

// For a program that takes no ping, a borrowed keycode is not mapped to
// another character sooner than this after its last use: a client that has
// not yet read its earlier key event would otherwise read it with the new
// mapping. A busy client can take a few hundred milliseconds to read its
// queue; at 200 ms long foreign text arrived with characters swapped.
constexpr std::chrono::milliseconds kRest{600};

// Borrowed keycodes go back to no symbol only once typing has rested this
// long. A client reads the map when it handles the mapping change, so one
// that catches up on its queue after the codes were given back reads every
// borrowed key as nothing; a loaded program lost whole words at 600 ms.
constexpr std::chrono::seconds kRestoreAfter{10};

// How long typing waits for a busy program to read its keys before a code
// makes another character; window managers call a program that has not
// answered a ping by then unresponsive.
constexpr std::chrono::seconds kCatchUpLimit{5};

constexpr xcb_keysym_t kShift = 0xffe1;    // Shift_L
constexpr xcb_keysym_t kControl = 0xffe3;  // Control_L
constexpr xcb_keysym_t kAlt = 0xffe9;      // Alt_L
constexpr xcb_keysym_t kSuper = 0xffeb;    // Super_L

struct KeyPosition {
    xcb_keycode_t code = 0;
    bool shifted = false;  // the symbol sits on the key's second level
};

}  // namespace

struct X11SyntheticKeyboard::Connection : XTestConnection {
    xcb_keycode_t minCode = 0;
    xcb_keycode_t maxCode = 0;
    uint8_t perCode = 0;
    std::vector<xcb_keysym_t> keymap;  // perCode symbols for each code from minCode
    struct Borrowed {
        xcb_keysym_t symbol = 0;
        Moment lastUsed;
    };
    std::map<xcb_keycode_t, Borrowed> borrowed;
    Moment caughtUpAt;  // the focused program had read every key sent before this

    Connection() {
        if (!ready) return;
        const xcb_setup_t* setup = xcb_get_setup(xcb);
        minCode = setup->min_keycode;
        maxCode = setup->max_keycode;
    }

    // The layout may change between calls, so every call starts from the server's map.
    void readKeymap() {
        const int count = maxCode - minCode + 1;
        const XcbReply<xcb_get_keyboard_mapping_reply_t> reply(
            xcb_get_keyboard_mapping_reply(xcb, xcb_get_keyboard_mapping(xcb, minCode, count), nullptr));
        keymap.clear();
        perCode = 0;
        if (!reply) return;
        perCode = reply->keysyms_per_keycode;
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply.get());
        keymap.assign(symbols, symbols + xcb_get_keyboard_mapping_keysyms_length(reply.get()));
    }

    xcb_keysym_t symbolAt(xcb_keycode_t code, int column) const {
        const size_t index = size_t(code - minCode) * perCode + size_t(column);
        return column < perCode && index < keymap.size() ? keymap[index] : 0;
    }

    bool unmapped(xcb_keycode_t code) const {
        for (int column = 0; column < perCode; ++column) {
            if (symbolAt(code, column) != 0) return false;
        }
        return true;
    }

    // Plain keys first, so "a" is never typed as Shift on some other key.
    std::optional<KeyPosition> find(xcb_keysym_t symbol) const {
        for (int column = 0; column < std::min<int>(2, perCode); ++column) {
            for (int code = minCode; code <= maxCode; ++code) {
                if (symbolAt(xcb_keycode_t(code), column) == symbol)
                    return KeyPosition{xcb_keycode_t(code), column == 1};
            }
        }
        return std::nullopt;
    }

    void map(xcb_keycode_t code, xcb_keysym_t symbol) {
        if (perCode == 0) return;
        std::vector<xcb_keysym_t> symbols(perCode, 0);
        // Both levels, so a held Shift or Caps Lock cannot change what the key makes.
        for (int column = 0; column < std::min<int>(2, perCode); ++column) symbols[column] = symbol;
        xcb_change_keyboard_mapping(xcb, 1, code, perCode, symbols.data());
        for (int column = 0; column < perCode; ++column) {
            keymap[size_t(code - minCode) * perCode + size_t(column)] = symbols[column];
        }
    }

    // A spare keycode that makes `symbol`: one that already does, else a free
    // one, else the one borrowed longest ago once it has rested.
    std::optional<xcb_keycode_t> borrow(xcb_keysym_t symbol) {
        for (auto& [code, use] : borrowed) {
            // Only reached when the server's map lost the symbol (a new layout): map it again.
            if (use.symbol == symbol) {
                map(code, symbol);
                use.lastUsed = std::chrono::steady_clock::now();
                return code;
            }
        }
        std::optional<xcb_keycode_t> chosen;
        for (int code = maxCode; code >= minCode; --code) {
            if (!borrowed.contains(xcb_keycode_t(code)) && unmapped(xcb_keycode_t(code))) {
                chosen = xcb_keycode_t(code);
                break;
            }
        }
        if (!chosen && !borrowed.empty()) {
            auto oldest = borrowed.begin();
            for (auto it = borrowed.begin(); it != borrowed.end(); ++it) {
                if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
            }
            if (oldest->second.lastUsed >= caughtUpAt) waitUntilRead(oldest->second.lastUsed);
            chosen = oldest->first;
        }
        if (!chosen) return std::nullopt;
        map(*chosen, symbol);
        borrowed[*chosen] = Borrowed{symbol, std::chrono::steady_clock::now()};
        return chosen;
    }

    // Before a code used at `lastUsed` makes another character: the focused
    // program's answer to a ping says it has read every key sent so far; a
    // program that takes no ping gets the rest instead.
    void waitUntilRead(Moment lastUsed) {
        const Moment asked = std::chrono::steady_clock::now();
        if (focusedProgramCaughtUp(xcb, root, kCatchUpLimit)) {
            caughtUpAt = asked;
            return;
        }
        const auto rested = lastUsed + kRest;
        if (std::chrono::steady_clock::now() < rested) {
            roundTrip();
            std::this_thread::sleep_until(rested);
        }
    }

    std::optional<KeyPosition> position(xcb_keysym_t symbol) {
        if (const auto found = find(symbol)) {
            if (const auto use = borrowed.find(found->code); use != borrowed.end()) {
                use->second.lastUsed = std::chrono::steady_clock::now();
            }
            return found;
        }
        if (const auto code = borrow(symbol)) return KeyPosition{*code, false};
        return std::nullopt;
    }

    // Presses and releases the key at `key` with the modifier keys held around it.
    void stroke(KeyPosition key, const std::vector<xcb_keycode_t>& held) {
        for (const xcb_keycode_t modifier : held) send(XCB_KEY_PRESS, modifier);
        send(XCB_KEY_PRESS, key.code);
        send(XCB_KEY_RELEASE, key.code);
        for (auto it = held.rbegin(); it != held.rend(); ++it) send(XCB_KEY_RELEASE, *it);
    }

    // Lets go of the modifier keys held down now (the user's Control right
    // after a hot key), which would otherwise turn typed letters into shortcuts.
    void releaseHeldModifiers() {
        const XcbReply<xcb_query_keymap_reply_t> down(xcb_query_keymap_reply(xcb, xcb_query_keymap(xcb), nullptr));
        const XcbReply<xcb_get_modifier_mapping_reply_t> modifiers(
            xcb_get_modifier_mapping_reply(xcb, xcb_get_modifier_mapping(xcb), nullptr));
        if (!down || !modifiers) return;
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(modifiers.get());
        const int count = xcb_get_modifier_mapping_keycodes_length(modifiers.get());
        const int perModifier = modifiers->keycodes_per_modifier;
        for (int index = 0; index < count; ++index) {
            // Caps Lock's key (the Lock row) locks rather than holds; releasing it changes nothing.
            if (index / perModifier == XCB_MAP_INDEX_LOCK) continue;
            const xcb_keycode_t code = codes[index];
            if (code != 0 && (down->keys[code / 8] & (1 << (code % 8)))) send(XCB_KEY_RELEASE, code);
        }
    }

    std::vector<xcb_keycode_t> modifierKeys(KeyModifiers modifiers) {
        static const std::pair<KeyModifier, xcb_keysym_t> kModifiers[] = {{KeyModifier::Control, kControl},
                                                                          {KeyModifier::Alt, kAlt},
                                                                          {KeyModifier::Super, kSuper},
                                                                          {KeyModifier::Shift, kShift}};
        std::vector<xcb_keycode_t> held;
        for (const auto& [modifier, symbol] : kModifiers) {
            if (!modifiers.testFlag(modifier)) continue;
            if (const auto key = find(symbol)) {
                held.push_back(key->code);
            } else {
                qCWarning(lcPlatform) << "The keyboard map has no key for modifier" << Qt::hex << symbol;
            }
        }
        return held;
    }
};

namespace {

bool isControlCharacter(char32_t character) {
    return character < 0x20 || (character >= 0x7f && character < 0xa0);
}

// The symbol that types the character as text. A control character goes out
// as its Unicode symbol, never as the key xkb names for it (Tab, BackSpace,
// Escape, Return), which would act on the form instead of typing into it.
xcb_keysym_t symbolOf(char32_t character) {
    if (!isControlCharacter(character)) {
        if (const xkb_keysym_t symbol = xkb_utf32_to_keysym(character); symbol != XKB_KEY_NoSymbol) return symbol;
    }
    return 0x1000000 | character;
}

}  // namespace

X11SyntheticKeyboard::X11SyntheticKeyboard(core::Scheduler& scheduler, QObject* parent)
    : QObject(parent), scheduler_(scheduler), connection_(std::make_unique<Connection>()) {
    if (!connection_->ready) qCInfo(lcPlatform) << "No X display with the XTest extension; synthetic keys do nothing";
}

X11SyntheticKeyboard::~X11SyntheticKeyboard() {
    restoreSpareKeys();
}

std::unique_ptr<X11SyntheticKeyboard> X11SyntheticKeyboard::connect(core::Scheduler& scheduler) {
    auto keyboard = std::make_unique<X11SyntheticKeyboard>(scheduler);
    if (!keyboard->connection_->ready) return nullptr;
    return keyboard;
}

X11SyntheticKeyboard& X11SyntheticKeyboard::shared() {
    static X11SyntheticKeyboard keyboard(core::systemScheduler());
    return keyboard;
}

void X11SyntheticKeyboard::press(KeySym key, KeyModifiers modifiers) {
    {
        const std::lock_guard lock(mutex_);
        Connection& x = *connection_;
        if (!x.ready) return;
        x.readKeymap();
        x.releaseHeldModifiers();
        const std::optional<KeyPosition> position = x.position(key);
        if (!position) {
            qCWarning(lcPlatform) << "No key and no spare keycode for keysym" << Qt::hex << key;
            return;
        }
        // The exact modifiers asked for, even for a symbol on a shifted level:
        // "shift+=" is Shift on the "=" key, as on the keyboard itself.
        x.stroke(*position, x.modifierKeys(modifiers));
        x.roundTrip();
    }
    scheduleRestore();
}

void X11SyntheticKeyboard::type(const QString& text) {
    if (text.isEmpty()) return;
    {
        const std::lock_guard lock(mutex_);
        Connection& x = *connection_;
        if (!x.ready) return;
        x.readKeymap();
        x.releaseHeldModifiers();
        const std::vector<xcb_keycode_t> shift = x.modifierKeys(KeyModifier::Shift);
        const QList<uint> characters = text.toUcs4();
        for (qsizetype index = 0; index < characters.size(); ++index) {
            const char32_t character = characters[index];
            // A line feed, alone or after a carriage return, is a line break:
            // Shift+Return, which breaks the line where a bare Return would submit.
            const bool lineBreak = character == U'\n' || (character == U'\r' && index + 1 < characters.size() &&
                                                          characters[index + 1] == U'\n');
            if (lineBreak) {
                if (character == U'\r') ++index;
                if (const auto key = x.position(keys::Return)) x.stroke(*key, shift);
                continue;
            }
            const std::optional<KeyPosition> position = x.position(symbolOf(character));
            if (!position) {
                qCWarning(lcPlatform) << "No key and no spare keycode for a typed character";
                continue;
            }
            x.stroke(*position, position->shifted ? shift : std::vector<xcb_keycode_t>{});
        }
        // What follows (reading the field back, pressing Return) finds the text there.
        if (!focusedProgramCaughtUp(x.xcb, x.root, kCatchUpLimit)) x.roundTrip();
    }
    scheduleRestore();
}

void X11SyntheticKeyboard::scheduleRestore() {
    // Typing may run on a worker; the scheduler lives on this object's thread.
    QMetaObject::invokeMethod(
        this,
        [this] {
            restoreTimer_.cancel();
            restoreTimer_ = scheduler_.singleShot(kRestoreAfter, this, [this] { restoreIdleSpareKeys(); });
        },
        Qt::QueuedConnection);
}

void X11SyntheticKeyboard::restoreIdleSpareKeys() {
    bool waiting = false;
    {
        const std::lock_guard lock(mutex_);
        Connection& x = *connection_;
        if (!x.ready || x.borrowed.empty()) return;
        x.readKeymap();
        const Moment now = std::chrono::steady_clock::now();
        for (auto it = x.borrowed.begin(); it != x.borrowed.end();) {
            if (now - it->second.lastUsed < kRestoreAfter) {
                waiting = true;
                ++it;
                continue;
            }
            x.map(it->first, 0);
            it = x.borrowed.erase(it);
        }
        x.roundTrip();
    }
    if (waiting) scheduleRestore();
}

void X11SyntheticKeyboard::restoreSpareKeys() {
    const std::lock_guard lock(mutex_);
    Connection& x = *connection_;
    if (!x.ready || x.borrowed.empty()) return;
    x.readKeymap();
    for (const auto& [code, use] : x.borrowed) x.map(code, 0);
    x.borrowed.clear();
    x.roundTrip();
}

}  // namespace tavlo::platform
