#pragma once

#include <QByteArray>
#include <QString>

namespace tavlo::core {

enum class FilePrivacy {
    Default,
    // The file is 0600 and the folders created for it are 0700.
    Private,
};

struct FileResult {
    bool ok = false;
    QString error;
    explicit operator bool() const { return ok; }

    static FileResult success() { return {true, {}}; }
    static FileResult failure(QString error) { return {false, std::move(error)}; }
};

// Creates the missing folders of `folder`, outermost first. Folders created for
// a private file get 0700 at creation; existing folders are left as they are.
FileResult createFolders(const QString& folder, FilePrivacy privacy);

// Makes one new folder, 0700 from its creation, without missing parents;
// fails when anything already has the name.
FileResult createPrivateFolder(const QString& folder);

// Replaces the file in one step: readers see the old content or the new one,
// never a torn write. Every byte is on the disk before the file takes the old
// one's place, so a full disk or a lowered file size limit fails the write and
// keeps the old file whole. Missing parent folders are created. A private file
// never exists with wider permissions than 0600, not even for a moment; another
// file keeps the mode of the one it replaces. A symbolic link at the path stays,
// and the file it points to is replaced.
FileResult writeFileAtomically(const QString& path, const QByteArray& bytes,
                               FilePrivacy privacy = FilePrivacy::Default);

// Removes what writers of the file that were killed while they wrote left
// behind; for a store to call before it reads its file at start.
void removeStaleTemporaries(const QString& path);

// Renames path to backupPath; refuses when backupPath already exists, so an
// earlier backup is never lost.
FileResult moveAside(const QString& path, const QString& backupPath);

// backupPath if nothing is there yet, else the first free "<backupPath>.N".
QString unusedBackupPath(const QString& backupPath);

}  // namespace tavlo::core
