#pragma once

#include <QString>

namespace tavlo::platform {

// The path with "." and ".." removed and, when it exists, its symbolic links
// resolved; two names of one file give the same text.
QString resolvedPath(const QString& path);

// "~" and "~/…" name the user's home folder; any other text is returned as is.
QString expandLeadingTilde(const QString& path);

// A file or folder exists at the path (a dangling link does not count).
bool pathExists(const QString& path);

// The path lies in a trash folder: the user's ($XDG_DATA_HOME/Trash) or a
// volume's (".Trash" or ".Trash-<uid>" at any depth).
bool isInTrash(const QString& path);

}  // namespace tavlo::platform
