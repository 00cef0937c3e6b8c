#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tavlo::pocket::views {

// One visible entry of a folder on disk.
struct FolderEntry {
    QString path;
    QString name;
    bool directory = false;
};

// The folder's entries but hidden ones (a leading dot), not descending, in
// the file browser's name order (case ignored, numbers by value: "a9" before
// "a10"), entries of equal names in the order the listing gave them, folders
// not put first. Nothing when the folder cannot be read. Blocking: call it
// off the main thread.
std::optional<QList<FolderEntry>> listFolder(const QString& folder);

}  // namespace tavlo::pocket::views
