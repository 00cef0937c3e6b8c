#include "base/ExclusiveFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "base/PosixFile.h"

namespace tavlo::base {
namespace {

int lockBlocking(int descriptor) {
    int result;
    do {
        result = ::flock(descriptor, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

// A blocking flock learns from the kernel the moment the holder lets go. It
// runs on a thread of its own so that a holder that never lets go (stopped, not
// dead) costs the caller its patience, not its life; the thread then closes
// the file itself whenever its flock returns.
struct BlockingWait {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool abandoned = false;
    int error = 0;
};

int waitForLock(int descriptor, std::chrono::milliseconds patience) {
    auto wait = std::make_shared<BlockingWait>();
    std::thread([wait, descriptor] {
        const int error = lockBlocking(descriptor);
        const std::lock_guard guard(wait->mutex);
        if (wait->abandoned) {
            ::close(descriptor);
            return;
        }
        wait->done = true;
        wait->error = error;
        wait->ended.notify_one();
    }).detach();
    std::unique_lock guard(wait->mutex);
    if (!wait->ended.wait_for(guard, patience, [&] { return wait->done; })) {
        wait->abandoned = true;
        return EWOULDBLOCK;
    }
    return wait->error;
}

}  // namespace

ExclusiveFileLock::Attempt ExclusiveFileLock::take(const std::filesystem::path& path,
                                                   std::chrono::milliseconds patience) {
    // Open for writing, though nothing is written: over NFS an exclusive lock is a write lock on the server, which
    // refuses it (EBADF) to a file open only for reading.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, kPrivateFileMode);
    if (descriptor < 0) return {.lock = {}, .error = errno};
    int error = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    if (error == EWOULDBLOCK && patience.count() > 0) {
        error = waitForLock(descriptor, patience);
        // An abandoned wait's thread owns the file from now on.
        if (error == EWOULDBLOCK) return {.lock = {}, .error = error};
    }
    if (error != 0) {
        ::close(descriptor);
        return {.lock = {}, .error = error};
    }
    return {.lock = ExclusiveFileLock(descriptor)};
}

ExclusiveFileLock::ExclusiveFileLock(ExclusiveFileLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

ExclusiveFileLock& ExclusiveFileLock::operator=(ExclusiveFileLock&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

ExclusiveFileLock::~ExclusiveFileLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace tavlo::base
