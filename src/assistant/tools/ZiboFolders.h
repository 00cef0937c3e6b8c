#pragma once

#include <QString>

#include <optional>

namespace tavlo::assistant {

// The folder a word from the model names, for opening it.
namespace ZiboFolders {

// "downloads", "desktop", "documents", "pictures", "movies" (the XDG videos
// folder), "music" → the user's XDG folder, whether or not it exists;
// "applications" → the system's applications folder; "home" → the home
// folder; "icloud_drive" → that folder of the home only when something is
// there. The word is compared exactly; anything else gives nothing.
std::optional<QString> url(const QString& word);

}  // namespace ZiboFolders

}  // namespace tavlo::assistant
