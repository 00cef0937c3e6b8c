#include "pocket/FileMover.h"

#include <QFile>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "core/Localization.h"
#include "pocket/FolderEntries.h"

namespace tavlo::pocket {
namespace {

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

int renameWithoutReplacing(const QString& source, const QString& destination) {
    const QByteArray from = native(source);
    const QByteArray to = native(destination);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the no-replace flag: look first, then rename.
    if (somethingAt(destination)) return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

// Copies one tree with its metadata; returns 0 or the errno of the first failure.
class TreeCopy {
public:
    int copy(const QByteArray& from, const QByteArray& to) {
        struct stat info {};
        if (::lstat(from.constData(), &info) != 0) return errno;
        if (S_ISLNK(info.st_mode)) return copyLink(from, to, info);
        if (S_ISDIR(info.st_mode)) return copyFolder(from, to, info);
        if (S_ISREG(info.st_mode)) return copyFile(from, to, info);
        return ENOTSUP;
    }

private:
    // Only the superuser may hand a file to another owner; everyone else keeps
    // their own, so a refusal here is expected and not a failure of the copy.
    static void keepOwner(int fd, const QByteArray& path, const struct stat& info) {
        const int refused =
            fd >= 0 ? ::fchown(fd, info.st_uid, info.st_gid) : ::lchown(path.constData(), info.st_uid, info.st_gid);
        (void)refused;
    }
    static timespec* times(const struct stat& info, timespec (&both)[2]) {
        both[0] = info.st_atim;
        both[1] = info.st_mtim;
        return both;
    }

    int copyLink(const QByteArray& from, const QByteArray& to, const struct stat& info) {
        std::vector<char> target(static_cast<size_t>(info.st_size) + 1);
        const ssize_t length = ::readlink(from.constData(), target.data(), target.size());
        if (length < 0) return errno;
        target[static_cast<size_t>(length)] = '\0';
        if (::symlink(target.data(), to.constData()) != 0) return errno;
        keepOwner(-1, to, info);
        timespec both[2];
        ::utimensat(AT_FDCWD, to.constData(), times(info, both), AT_SYMLINK_NOFOLLOW);
        return 0;
    }

    int copyFile(const QByteArray& from, const QByteArray& to, const struct stat& info) {
        const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
        if (in < 0) return errno;
        const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (out < 0) {
            const int error = errno;
            ::close(in);
            return error;
        }
        int error = 0;
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(in, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                error = errno;
                break;
            }
            if (got == 0) break;
            for (ssize_t written = 0; written < got;) {
                const ssize_t put = ::write(out, buffer + written, static_cast<size_t>(got - written));
                if (put < 0 && errno == EINTR) continue;
                if (put < 0) {
                    error = errno;
                    break;
                }
                written += put;
            }
            if (error) break;
        }
        if (!error) {
            keepOwner(out, to, info);
            if (::fchmod(out, info.st_mode & 07777) != 0) error = errno;
            timespec both[2];
            if (!error && ::futimens(out, times(info, both)) != 0) error = errno;
        }
        ::close(in);
        if (::close(out) != 0 && !error) error = errno;
        return error;
    }

    int copyFolder(const QByteArray& from, const QByteArray& to, const struct stat& info) {
        if (::mkdir(to.constData(), 0700) != 0) return errno;
        const int error =
            forEachEntry(from, [&](const char* name) { return copy(from + '/' + name, to + '/' + name); });
        if (error) return error;
        keepOwner(-1, to, info);
        if (::chmod(to.constData(), info.st_mode & 07777) != 0) return errno;
        timespec both[2];
        if (::utimensat(AT_FDCWD, to.constData(), times(info, both), 0) != 0) return errno;
        return 0;
    }
};

// What a removal could not take away: each path that stayed, with the reason.
struct Remains {
    QList<std::pair<QByteArray, int>> paths;
    bool empty() const { return paths.isEmpty(); }
};

// Removes as much of a tree as it can; a folder stays only when something in
// it stayed, or when it cannot be listed or removed itself.
void removeTree(const QByteArray& path, Remains& remains) {
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
        remains.paths.append({path, errno});
        return;
    }
    if (!S_ISDIR(info.st_mode)) {
        if (::unlink(path.constData()) != 0) remains.paths.append({path, errno});
        return;
    }
    const qsizetype before = remains.paths.size();
    const int listing = forEachEntry(path, [&](const char* name) {
        removeTree(path + '/' + name, remains);
        return 0;
    });
    if (listing) {
        remains.paths.append({path, listing});
        return;
    }
    if (::rmdir(path.constData()) != 0 && remains.paths.size() == before) remains.paths.append({path, errno});
}

// "“/a/b” (Operation not permitted)", for the first few of what stayed.
QString describe(const Remains& remains) {
    constexpr qsizetype named = 3;
    QStringList parts;
    for (qsizetype i = 0; i < std::min(named, remains.paths.size()); ++i) {
        const auto& [path, error] = remains.paths.at(i);
        parts.append(
            QStringLiteral("“%1” (%2)").arg(QFile::decodeName(path), QString::fromLocal8Bit(std::strerror(error))));
    }
    if (remains.paths.size() > named) parts.append(core::localized("ve %1 öğe daha").arg(remains.paths.size() - named));
    return parts.join(QStringLiteral(", "));
}

}  // namespace

FileError::FileError(Code code, const QString& description)
    : std::runtime_error(description.toStdString()), code_(code) {}

FileError FileError::undoBlocked() {
    return {UndoBlocked, core::localized("Eski konumda aynı adlı bir dosya var; geri alma yapılamadı.")};
}

FileError FileError::outsideRoot() {
    return {OutsideRoot, core::localized("Çekmece klasörü Zibo dışında bir konuma bağlı.")};
}

FileError FileError::notMovable() {
    return {NotMovable, core::localized("Bu dosya veya klasör buraya taşınamaz.")};
}

FileError FileError::system(const char* operationTurkish, const QString& path, int error) {
    return {System, core::localized(operationTurkish).arg(path, QString::fromLocal8Bit(std::strerror(error)))};
}

bool somethingAt(const QString& path) {
    struct stat info {};
    return ::lstat(native(path).constData(), &info) == 0;
}

FileMover::FileMover() : rename_(renameWithoutReplacing) {}

FileMover::FileMover(Rename rename) : rename_(std::move(rename)) {}

std::optional<FileError> FileMover::move(const QString& source, const QString& destination) const {
    const char* failure = "“%1” taşınamadı: %2";
    if (somethingAt(destination)) throw FileError::system(failure, destination, EEXIST);
    const int renamed = rename_(source, destination);
    if (renamed == 0) return std::nullopt;
    if (renamed != EXDEV) throw FileError::system(failure, source, renamed);

    // Another file system: copy everything, and only then remove the original.
    const QByteArray from = native(source);
    const QByteArray to = native(destination);
    if (const int copied = TreeCopy().copy(from, to)) {
        // What the copy made so far goes; something that appeared there meanwhile stays.
        if (copied != EEXIST) {
            Remains ignored;
            removeTree(to, ignored);
        }
        throw FileError::system(failure, source, copied);
    }
    Remains remains;
    removeTree(from, remains);
    if (remains.empty()) return std::nullopt;
    // The complete copy is the moved item; what stayed of the original is only named, never removed again.
    return FileError(FileError::LeftBehind,
                     core::localized("“%1” kopyalandı ama eski konumundan tamamen silinemedi; orada kalanlar: %2")
                         .arg(source, describe(remains)));
}

}  // namespace tavlo::pocket
