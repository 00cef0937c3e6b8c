#include "vude/ZiboFocusPreferences.h"

#include "core/Preferences.h"

namespace tavlo::vude::ZiboFocusPreferences {

bool defaultOn(const QString& key) {
    return key != doNotDisturb;
}

bool isOn(const core::Preferences& preferences, const QString& key) {
    return preferences.boolean(key).value_or(defaultOn(key));
}

}  // namespace tavlo::vude::ZiboFocusPreferences
