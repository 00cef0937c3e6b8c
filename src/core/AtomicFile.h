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

// Replaces the file in one step: readers see the old content or the new one,
// never a torn write. Missing parent folders are created. A private file never
// exists with wider permissions than 0600, not even for a moment.
FileResult writeFileAtomically(const QString& path, const QByteArray& bytes,
                               FilePrivacy privacy = FilePrivacy::Default);

// Renames path to backupPath; refuses when backupPath already exists, so an
// earlier backup is never lost.
FileResult moveAside(const QString& path, const QString& backupPath);

// backupPath if nothing is there yet, else the first free "<backupPath>.N".
QString unusedBackupPath(const QString& backupPath);

}  // namespace tavlo::core
