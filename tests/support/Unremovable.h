#pragma once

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

// A file that cannot be removed while this lives: immutable where the file
// system and the user allow it, else in a folder without write access (which
// holds only for users other than root). held() tells whether either worked.
class Unremovable {
public:
    explicit Unremovable(QString path) : path_(std::move(path)) {
        if (setImmutable(true)) {
            immutable_ = true;
        } else if (::geteuid() != 0) {
            readOnlyFolder_ = QFileInfo(path_).absolutePath();
            ::chmod(QFile::encodeName(readOnlyFolder_).constData(), 0555);
        }
    }
    ~Unremovable() {
        if (immutable_) setImmutable(false);
        if (!readOnlyFolder_.isEmpty()) ::chmod(QFile::encodeName(readOnlyFolder_).constData(), 0755);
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
            "a user other than root)");
        const QString refused = refusedFacility(facility, QStringLiteral("chattr"), {QStringLiteral("+i"), path_});
        if (!refused.isEmpty()) return refused;
        // The program could not tell (or made it where this could not): the kernel's own answer says why.
        setImmutable(false);
        return facility + QStringLiteral(" refused here: ") + QString::fromLocal8Bit(std::strerror(setError_));
    }

private:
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
    bool immutable_ = false;
    mutable int setError_ = 0;
    QString readOnlyFolder_;
};

}  // namespace tavlo::test
