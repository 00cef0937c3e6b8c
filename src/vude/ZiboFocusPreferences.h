#pragma once

#include <QString>

namespace tavlo::core {
class Preferences;
}

namespace tavlo::vude {

// The switches of a focus session's effects. The settings window binds the same keys with the same defaults.
namespace ZiboFocusPreferences {

inline const QString quiet = QStringLiteral("ziboFocusQuiet");
inline const QString companion = QStringLiteral("ziboFocusCompanion");
inline const QString spotlight = QStringLiteral("ziboFocusSpotlight");
inline const QString doNotDisturb = QStringLiteral("ziboFocusDoNotDisturb");
inline const QString hideChrome = QStringLiteral("ziboFocusHideChrome");

// A stored Boolean as it stands; anything else is on, except for Do Not Disturb, which is off.
bool isOn(const core::Preferences& preferences, const QString& key);

}  // namespace ZiboFocusPreferences
}  // namespace tavlo::vude
