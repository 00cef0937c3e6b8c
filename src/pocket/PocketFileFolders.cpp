#include "pocket/PocketFileFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/PosixFile.h"
#include "pocket/FolderEntries.h"
#include "pocket/PocketItem.h"
#include "pocket/PocketLogging.h"

namespace tavlo::pocket {
namespace {

QString folderName(const QString& drawerName) {
    QString name = drawerName;
    name.replace(u'/', QChar(0x2212)).replace(u':', QChar(0x2212));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return QStringLiteral("Çekmece");
    return name;
}

QString parentOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The path with the links in its folders resolved, but not a link at its end:
// moving a link moves only the link.
std::filesystem::path resolvedFolders(const QString& path) {
    const std::filesystem::path given = fsPath(path);
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(given.parent_path(), error);
    return (error ? given.parent_path() : folder) / given.filename();
}

}  // namespace

FolderListing visibleEntries(const QString& folder) {
    FolderListing listing;
    const int error = forEachEntry(QFile::encodeName(folder), [&](const char* name) {
        if (name[0] == '.') return 0;
        const QString decoded = QFile::decodeName(name);
        (QFile::encodeName(decoded) == name ? listing.names : listing.undecodable).append(decoded);
        return 0;
    });
    if (error) throw FileError::system("“%1” okunamadı: %2", folder, error);
    return listing;
}

QString numberedName(const QString& name, int number) {
    const qsizetype dot = name.lastIndexOf(u'.');
    const bool hasExtension = dot > 0 && dot < name.size() - 1;
    const QString base = hasExtension ? name.left(dot) : name;
    const QString suffix = QStringLiteral(" (%1)").arg(number);
    return hasExtension ? base + suffix + name.mid(dot) : base + suffix;
}

std::optional<FileError> PocketFileMove::undo(const FileMover& mover) const {
    if (somethingAt(source)) throw FileError::undoBlocked();
    return mover.move(destination, source);
}

std::optional<QString> leftBehindText(const QList<PocketFileMove>& moves) {
    QStringList lines;
    for (const PocketFileMove& move : moves) {
        if (move.leftBehind) lines.append(move.leftBehind->description());
    }
    if (lines.isEmpty()) return std::nullopt;
    return lines.join(u'\n');
}

PocketFileFolders::PocketFileFolders(QString root, FileMover mover)
    : root_(QDir::cleanPath(std::move(root))), mover_(std::move(mover)) {}

QString PocketFileFolders::directory(const QString& name) const {
    return root_ + u'/' + folderName(name);
}

QString PocketFileFolders::ensure(const QString& name) const {
    const QString folder = directory(name);
    // Made for this user alone whatever the umask: files another user could plant in the root or a drawer's
    // folder would become drawer items and go to the account.
    try {
        base::createPrivateFolders(fsPath(folder));
    } catch (const std::filesystem::filesystem_error& failure) {
        throw FileError::system("“%1” klasörü oluşturulamadı: %2", folder, failure.code().value());
    }
    std::error_code error;
    if (!QFileInfo(folder).isDir()) throw FileError::system("“%1” klasörü oluşturulamadı: %2", folder, ENOTDIR);
    const auto resolvedFolder = std::filesystem::canonical(fsPath(folder), error);
    if (error) throw FileError::system("“%1” okunamadı: %2", folder, error.value());
    const auto resolvedRoot = std::filesystem::canonical(fsPath(root_), error);
    if (error) throw FileError::system("“%1” okunamadı: %2", root_, error.value());
    if (resolvedFolder.parent_path() != resolvedRoot) throw FileError::outsideRoot();
    // Folders an earlier version, or a umask of 000, left open to others' writing are closed to it; a file system
    // that keeps no modes (a FAT stick) refuses, which leaves the drawer usable.
    for (const QString& own : {root_, folder}) {
        if (const int refused = base::withoutOthersWrite(fsPath(own)))
            qCWarning(lcPocket) << "Others' writing cannot be taken from" << own << std::strerror(refused);
    }
    return folder;
}

// A drawer's folder moved away would leave the drawer's items pointing at nothing.
bool PocketFileFolders::holdsDrawerFolder(const QString& item, const QStringList& drawerNames) const {
    const std::filesystem::path moved = resolvedFolders(item);
    for (const QString& name : drawerNames) {
        const std::filesystem::path drawerFolder = resolvedFolders(directory(name));
        const auto [mismatch, end] =
            std::mismatch(moved.begin(), moved.end(), drawerFolder.begin(), drawerFolder.end());
        if (mismatch == moved.end()) return true;
    }
    return false;
}

bool PocketFileFolders::holds(const QString& path) const {
    const QString cleaned = QDir::cleanPath(path);
    if (!cleaned.startsWith(root_ + u'/')) return false;
    std::error_code error;
    const std::filesystem::path resolvedRoot = std::filesystem::canonical(fsPath(root_), error);
    if (error) return false;
    const std::filesystem::path resolved = resolvedFolders(cleaned);
    const auto [inRoot, inPath] =
        std::mismatch(resolvedRoot.begin(), resolvedRoot.end(), resolved.begin(), resolved.end());
    return inRoot == resolvedRoot.end() && inPath != resolved.end();
}

std::optional<PocketFileMove> PocketFileFolders::place(const QString& path, const QString& folder,
                                                       const QStringList& drawerNames) const {
    const QString item = QDir::cleanPath(path);
    const QString target = QDir::cleanPath(folder);
    if (parentOf(item) == target) return std::nullopt;
    if (target.startsWith(item + u'/') || item == root_ || isApplicationPath(item) ||
        holdsDrawerFolder(item, drawerNames))
        throw FileError::notMovable();

    const QString name = item.mid(item.lastIndexOf(u'/') + 1);
    QString destination = target + u'/' + name;
    for (int number = 2; somethingAt(destination); ++number) destination = target + u'/' + numberedName(name, number);
    std::optional<FileError> leftBehind = mover_.move(item, destination);
    return PocketFileMove{item, destination, std::move(leftBehind)};
}

}  // namespace tavlo::pocket
