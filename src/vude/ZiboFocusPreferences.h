#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include "core/PreferenceKey.h"

namespace tavlo::vude {

// What a focus session keeps: the switches of its effects, which the settings window binds too, and the running
// session and the day's totals, which carry it over a restart.
namespace ZiboFocusPreferences {

// Every switch is on until the user turns it off, except for Do Not Disturb, which waits to be turned on.
inline const core::PreferenceKey<bool> quiet{QStringLiteral("ziboFocusQuiet"), true};
inline const core::PreferenceKey<bool> companion{QStringLiteral("ziboFocusCompanion"), true};
inline const core::PreferenceKey<bool> spotlight{QStringLiteral("ziboFocusSpotlight"), true};
inline const core::PreferenceKey<bool> doNotDisturb{QStringLiteral("ziboFocusDoNotDisturb"), false};
inline const core::PreferenceKey<bool> hideChrome{QStringLiteral("ziboFocusHideChrome"), true};

// The running session: its end in seconds since 1970 (absent while none runs), its length and its goal.
inline const core::PreferenceKey<double> end{QStringLiteral("ziboFocusEnd"), 0};
inline const core::PreferenceKey<qint64> total{QStringLiteral("ziboFocusTotal"), 0};
inline const core::PreferenceKey<QString> goal{QStringLiteral("ziboFocusGoal"), {}};
// Whether the running session turned the desktop's Do Not Disturb on (absent in a session stored before this was
// kept: the switch above then tells), and whether it was on before that session first did: what its end puts back.
inline const core::PreferenceKey<bool> doNotDisturbApplied{QStringLiteral("ziboFocusDoNotDisturbApplied"), false};
inline const core::PreferenceKey<bool> doNotDisturbWasOn{QStringLiteral("ziboFocusDoNotDisturbWasOn"), false};
// Focused seconds by day.
inline const core::PreferenceKey<QJsonObject> daily{QStringLiteral("ziboFocusDaily"), {}};
// Where the user last dragged the companion: x, y in upward global coordinates.
inline const core::PreferenceKey<QJsonArray> companionOrigin{QStringLiteral("ziboFocusCompanionOrigin"), {}};

}  // namespace ZiboFocusPreferences
}  // namespace tavlo::vude
