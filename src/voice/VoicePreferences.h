#pragma once

#include "core/PreferenceKey.h"

// The voice switches: the conversation hub, the spoken replies and the "Ses" settings section read them.
namespace tavlo::voice::voicePreferences {

inline const core::PreferenceKey<bool> enabled{QStringLiteral("mokuVoiceEnabled"), true};
inline const core::PreferenceKey<bool> naturalVoice{QStringLiteral("mokuNaturalVoice"), true};

}  // namespace tavlo::voice::voicePreferences
