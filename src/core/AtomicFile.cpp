#include "core/AtomicFile.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <system_error>

#include "base/PosixFile.h"

namespace tavlo::core {

namespace {

std::filesystem::path nativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString errorText(const std::system_error& error) {
    return QString::fromLocal8Bit(error.what());
}

// A symbolic link stays a link: the file it points to is replaced.
QString finalTarget(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth) info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

// A private file is 0600; any other keeps the mode of the file it replaces,
// and a new one gets the umask's.
std::optional<mode_t> modeFor(const QString& path, FilePrivacy privacy) {
    if (privacy == FilePrivacy::Private) return base::kPrivateFileMode;
    struct stat existing {};
    if (::stat(QFile::encodeName(path).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        return existing.st_mode & 07777;
    return std::nullopt;
}

}  // namespace

FileResult createFolders(const QString& folder, FilePrivacy privacy) {
    if (privacy == FilePrivacy::Private) {
        try {
            base::createPrivateFolders(nativePath(folder));
        } catch (const std::system_error& error) {
            return FileResult::failure(errorText(error));
        }
        return FileResult::success();
    }
    QStringList missing;
    for (QString current = QDir::cleanPath(folder); !QFileInfo::exists(current); current = QFileInfo(current).path()) {
        missing.prepend(current);
        if (current == QFileInfo(current).path()) break;
    }
    for (const QString& path : std::as_const(missing)) {
        if (!QDir().mkdir(path) && !QFileInfo(path).isDir())
            return FileResult::failure(QStringLiteral("cannot create folder %1").arg(path));
    }
    if (!QFileInfo(folder).isDir()) return FileResult::failure(QStringLiteral("%1 is not a folder").arg(folder));
    return FileResult::success();
}

FileResult createPrivateFolder(const QString& folder) {
    // mkdir with the mode, so the folder is never readable by others, not even briefly.
    if (::mkdir(QFile::encodeName(folder).constData(), base::kPrivateFolderMode) != 0) {
        return FileResult::failure(errorText(std::system_error(errno, std::generic_category(), "mkdir")));
    }
    return FileResult::success();
}

FileResult writeFileAtomically(const QString& path, const QByteArray& bytes, FilePrivacy privacy) {
    if (const FileResult folders = createFolders(QFileInfo(path).absolutePath(), privacy); !folders) return folders;
    const QString target = finalTarget(path);
    try {
        base::writeFileAtomically(nativePath(target), std::string_view(bytes.constData(), bytes.size()),
                                  {modeFor(target, privacy), /*durable=*/true});
    } catch (const std::system_error& error) {
        return FileResult::failure(errorText(error));
    }
    return FileResult::success();
}

FileResult moveAside(const QString& path, const QString& backupPath) {
    try {
        base::moveAside(nativePath(path), nativePath(backupPath));
    } catch (const std::system_error& error) {
        if (error.code() == std::errc::file_exists)
            return FileResult::failure(QStringLiteral("cannot move %1 aside: %2 already exists").arg(path, backupPath));
        return FileResult::failure(errorText(error));
    }
    return FileResult::success();
}

QString unusedBackupPath(const QString& backupPath) {
    return QFile::decodeName(base::unusedBackupPath(nativePath(backupPath)).c_str());
}

void removeStaleTemporaries(const QString& path) {
    base::removeStaleTemporaries(nativePath(path));
}

}  // namespace tavlo::core
