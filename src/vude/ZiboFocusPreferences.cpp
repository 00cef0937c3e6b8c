#include "vude/ZiboFocusPreferences.h"

#include "core/Preferences.h"

namespace tavlo::vude::ZiboFocusPreferences {

bool isOn(const core::Preferences& preferences, const QString& key) {
    return preferences.boolean(key).value_or(key != doNotDisturb);
}

}  // namespace tavlo::vude::ZiboFocusPreferences
