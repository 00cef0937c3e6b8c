#include "core/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace tavlo::core {

namespace {

constexpr QFile::Permissions kPrivateFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kPrivateFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Creates the missing folders of `folder`, outermost first. Folders created for
// a private file get 0700 at creation; existing folders are left as they are.
FileResult createFolders(const QString& folder, FilePrivacy privacy) {
    QStringList missing;
    for (QString current = QDir::cleanPath(folder); !QFileInfo::exists(current); current = QFileInfo(current).path()) {
        missing.prepend(current);
        if (current == QFileInfo(current).path()) break;
    }
    for (const QString& path : std::as_const(missing)) {
        const bool created = privacy == FilePrivacy::Private ? QDir().mkdir(path, kPrivateFolder) : QDir().mkdir(path);
        if (!created && !QFileInfo(path).isDir())
            return FileResult::failure(QStringLiteral("cannot create folder %1").arg(path));
    }
    if (!QFileInfo(folder).isDir()) return FileResult::failure(QStringLiteral("%1 is not a folder").arg(folder));
    return FileResult::success();
}

// Also true for a dangling symbolic link, which QFileInfo::exists() misses.
bool occupied(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

}  // namespace

FileResult writeFileAtomically(const QString& path, const QByteArray& bytes, FilePrivacy privacy) {
    if (const FileResult folders = createFolders(QFileInfo(path).absolutePath(), privacy); !folders) return folders;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileResult::failure(QStringLiteral("cannot open %1 for writing: %2").arg(path, file.errorString()));
    // QSaveFile gives the temporary file the old file's mode (or the umask's),
    // so narrow it before any content goes in.
    if (privacy == FilePrivacy::Private && !file.setPermissions(kPrivateFile)) {
        const QString error = file.errorString();
        file.cancelWriting();
        return FileResult::failure(QStringLiteral("cannot make %1 private: %2").arg(path, error));
    }
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return FileResult::failure(QStringLiteral("cannot write %1: %2").arg(path, error));
    }
    if (!file.commit())
        return FileResult::failure(QStringLiteral("cannot replace %1: %2").arg(path, file.errorString()));
    return FileResult::success();
}

FileResult moveAside(const QString& path, const QString& backupPath) {
    if (occupied(backupPath))
        return FileResult::failure(QStringLiteral("cannot move %1 aside: %2 already exists").arg(path, backupPath));
    QFile file(path);
    if (!file.rename(backupPath))
        return FileResult::failure(
            QStringLiteral("cannot move %1 aside to %2: %3").arg(path, backupPath, file.errorString()));
    return FileResult::success();
}

QString unusedBackupPath(const QString& backupPath) {
    QString candidate = backupPath;
    for (int suffix = 1; occupied(candidate); ++suffix) candidate = QStringLiteral("%1.%2").arg(backupPath).arg(suffix);
    return candidate;
}

}  // namespace tavlo::core
