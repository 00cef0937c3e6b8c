#pragma once

#include <QString>
#include <optional>

namespace tavlo::platform {
class ApplicationFolders;
}

namespace tavlo::notifications {

// Asks the user, in a modal file chooser opened on the system applications
// folder, for the desktop entry of an application; none when cancelled.
std::optional<QString> pickApplicationEntry(const platform::ApplicationFolders& folders);

}  // namespace tavlo::notifications
