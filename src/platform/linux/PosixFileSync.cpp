#include "platform/linux/PosixFileSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

#include <cerrno>
#include <cstring>

namespace tavlo::platform {

PosixFileSync& PosixFileSync::shared() {
    static PosixFileSync sync;
    return sync;
}

std::optional<QString> PosixFileSync::sync(const QString& path) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return QString::fromLocal8Bit(std::strerror(errno));
    std::optional<QString> failure;
    // A file system that cannot sync (EINVAL) has nothing that waits for the disk.
    if (::fdatasync(descriptor) != 0 && errno != EINVAL) failure = QString::fromLocal8Bit(std::strerror(errno));
    ::close(descriptor);
    return failure;
}

}  // namespace tavlo::platform
