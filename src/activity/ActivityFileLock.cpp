#include "activity/ActivityFileLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "base/PosixFile.h"

namespace tavlo::activity {

ActivityFileLock::ActivityFileLock(const std::filesystem::path& path)
    : descriptor_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, base::kPrivateFileMode)) {
    if (descriptor_ < 0) {
        throw std::system_error(errno, std::generic_category(), "cannot open the lock file " + path.string());
    }
    // A fresh descriptor is at offset 0, so length 0 locks the whole file.
    int result;
    do {
        result = ::lockf(descriptor_, F_LOCK, 0);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(descriptor_);
        throw std::system_error(error, std::generic_category(), "cannot lock " + path.string());
    }
}

bool ActivityFileLock::openToOthers() const {
    struct stat status {};
    return ::fstat(descriptor_, &status) != 0 || (status.st_mode & 077) != 0;
}

ActivityFileLock::~ActivityFileLock() {
    // Closing any descriptor of the file releases the process's lockf locks on it; no unlock is needed first.
    ::close(descriptor_);
}

}  // namespace tavlo::activity
