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

// Every switch is on until the user turns it off, except for Do Not Disturb, which waits to be turned on.
bool defaultOn(const QString& key);
// A stored Boolean as it stands; anything else is the switch's default.
bool isOn(const core::Preferences& preferences, const QString& key);

}  // namespace ZiboFocusPreferences
}  // namespace tavlo::vude
