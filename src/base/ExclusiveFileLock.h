#pragma once

#include <chrono>
#include <filesystem>

namespace tavlo::base {

// An exclusive flock(2) lock on a file, made private (0600) when missing and
// never written: nothing reaches the disk, so taking it costs no sync. The
// kernel lets go of it when its holder closes it or dies, so a process that
// crashed never keeps the next one waiting. Two opens of the file exclude each
// other even inside one process.
class ExclusiveFileLock {
public:
    // What an attempt gives: the held lock, or the errno of the reason it is
    // not held (EWOULDBLOCK: another holds it).
    struct Attempt;

    // Takes the lock, waiting up to `patience` for its holder to let go.
    static Attempt take(const std::filesystem::path& path, std::chrono::milliseconds patience);

    ExclusiveFileLock() = default;
    ExclusiveFileLock(ExclusiveFileLock&& other) noexcept;
    ExclusiveFileLock& operator=(ExclusiveFileLock&& other) noexcept;
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;
    // Closing the file is what releases the lock.
    ~ExclusiveFileLock();

    bool held() const { return descriptor_ >= 0; }

private:
    explicit ExclusiveFileLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_ = -1;
};

struct ExclusiveFileLock::Attempt {
    ExclusiveFileLock lock;
    int error = 0;
};

}  // namespace tavlo::base
