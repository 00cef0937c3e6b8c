#pragma once

#include <QString>
#include <optional>

#include "core/PreferenceKey.h"
#include "platform/GlobalHotKey.h"

namespace tavlo::drawer {

// The user's hot-key choice, kept as an integer under "drawerShortcut":
// 0 (also absent, and any unknown value) is Ctrl+Alt+Space, 1 is
// Super+Shift+Space, 2 switches the hot key off.
namespace shortcut {

inline const core::PreferenceKey<qint64> preference{QStringLiteral("drawerShortcut"), 0};
inline constexpr int off = 2;

// The stored choice as written; absent or not an integer reads as 0.
int storedChoice(const core::Preferences& preferences);
// The combination of a choice; nothing for "off".
std::optional<platform::HotKeyCombination> combination(int choice);
// The settings window's label of the choices 0, 1 and 2.
QString label(int choice);

}  // namespace shortcut
}  // namespace tavlo::drawer
