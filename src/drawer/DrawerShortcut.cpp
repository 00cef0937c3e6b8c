#include "drawer/DrawerShortcut.h"

#include "core/Localization.h"
#include "core/Preferences.h"

namespace tavlo::drawer::shortcut {

using platform::HotKeyCombination;

int storedChoice(const core::Preferences& preferences) {
    return int(preference.read(preferences));
}

std::optional<HotKeyCombination> combination(int choice) {
    if (choice == off) return std::nullopt;
    if (choice == 1) return HotKeyCombination{HotKeyCombination::super | HotKeyCombination::shift};
    return HotKeyCombination{HotKeyCombination::control | HotKeyCombination::alt};
}

QString label(int choice) {
    if (choice == off) return core::localized("Kapalı");
    if (choice == 1) return core::localized("Super+Shift+Boşluk");
    return core::localized("Ctrl+Alt+Boşluk");
}

}  // namespace tavlo::drawer::shortcut
