#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "support/RefusedFacility.h"

namespace tavlo::test {

// A file that cannot be removed while this lives: immutable where the file system and the user allow it, else (for a
// user other than root, whom no folder's mode stops) in its folder made read-only. A read-only folder keeps every
// entry of it where it is, not the file alone: by default that stands in only for a file alone in its folder, so a
// test never finds its other entries stuck as well; `wholeFolder` accepts the folder as it is, for a test that wants
// the folder's writes refused anyway. held() tells whether either worked.
class Unremovable {
public:
    enum class Scope { fileAlone, wholeFolder };

    explicit Unremovable(QString path, Scope scope = Scope::fileAlone) : path_(std::move(path)), scope_(scope) {
        if (setImmutable(true)) {
            immutable_ = true;
        } else if (::geteuid() != 0 && (scope_ == Scope::wholeFolder || aloneInItsFolder())) {
            const QString folder = QFileInfo(path_).absolutePath();
            struct stat info {};
            if (::stat(QFile::encodeName(folder).constData(), &info) == 0 &&
                ::chmod(QFile::encodeName(folder).constData(), info.st_mode & 0555) == 0) {
                readOnlyFolder_ = folder;
                folderMode_ = info.st_mode & 07777;
            }
        }
    }
    ~Unremovable() {
        if (immutable_) setImmutable(false);
        if (!readOnlyFolder_.isEmpty()) ::chmod(QFile::encodeName(readOnlyFolder_).constData(), folderMode_);
    }
    Unremovable(const Unremovable&) = delete;
    Unremovable& operator=(const Unremovable&) = delete;

    bool held() const { return immutable_ || !readOnlyFolder_.isEmpty(); }
    // Why it is not held, from `chattr +i`, which makes the same request of the kernel: root without
    // CAP_LINUX_IMMUTABLE (a container's default) or a file system without the attribute.
    QString refusal() const {
        const QString facility = QStringLiteral(
            "an unremovable file (chattr +i: CAP_LINUX_IMMUTABLE and a file "
            "system that keeps the attribute; a read-only folder holds only for "
            "a user other than root, and only for a file alone in its folder)");
        if (::geteuid() != 0 && scope_ == Scope::fileAlone && !aloneInItsFolder())
            return facility + QStringLiteral(" not made here: %1 is not alone in its folder").arg(path_);
        const QString refused = refusedFacility(facility, QStringLiteral("chattr"), {QStringLiteral("+i"), path_});
        if (!refused.isEmpty()) return refused;
        // The program could not tell (or made it where this could not): the kernel's own answer says why.
        setImmutable(false);
        return facility + QStringLiteral(" refused here: ") + QString::fromLocal8Bit(std::strerror(setError_));
    }

private:
    bool aloneInItsFolder() const {
        const QFileInfo file(path_);
        return file.dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot) ==
               QStringList{file.fileName()};
    }

    bool setImmutable(bool on) const {
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            setError_ = errno;
            return false;
        }
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (!done) setError_ = errno;
        ::close(fd);
        return done;
    }

    QString path_;
    Scope scope_;
    bool immutable_ = false;
    mutable int setError_ = 0;
    QString readOnlyFolder_;
    mode_t folderMode_ = 0;
};

}  // namespace tavlo::test
