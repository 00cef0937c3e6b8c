#pragma once

#include <QStringList>

#include "core/PreferenceKey.h"

// What the assistant may do, and where it looks for files to attach.
namespace tavlo::assistant::assistantPreferences {

// Help from the screen is on until the user turns it off; acting on the computer, and doing so without asking,
// wait to be turned on.
inline const core::PreferenceKey<bool> screenHelp{QStringLiteral("ziboScreenAssistanceEnabled"), true};
inline const core::PreferenceKey<bool> computerHelp{QStringLiteral("ziboComputerAssistanceEnabled"), false};
inline const core::PreferenceKey<bool> autoApprove{QStringLiteral("ziboComputerAutoApprove"), false};
// The folders the user allowed the assistant to search, as chosen.
inline const core::PreferenceKey<QStringList> searchFolders{QStringLiteral("ziboAssistantSearchFolders"), {}};

}  // namespace tavlo::assistant::assistantPreferences
