#pragma once

#include <QString>

#include "platform/PrivacyPermissions.h"

namespace tavlo::settings {

// Permission states travel as their display texts; a row sorts them by the text.
enum class PermissionClass { granted, pending, needsAction };

PermissionClass classify(const QString& status);
QString microphoneStatus(platform::MicrophoneAccess access);

// The settings link of a privacy pane ("Privacy_Microphone" and the like).
QString privacyPaneLink(const QString& pane);

}  // namespace tavlo::settings
