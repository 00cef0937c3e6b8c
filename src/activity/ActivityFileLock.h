#pragma once

#include <filesystem>

namespace tavlo::activity {

// Holds the exclusive lockf lock on a lock file (created 0600 when missing) for
// its lifetime; waits without a time-out while another process holds it. The
// file's content is never touched. Throws std::system_error when the file cannot
// be opened or locked.
class ActivityFileLock {
public:
    explicit ActivityFileLock(const std::filesystem::path& path);
    ~ActivityFileLock();
    ActivityFileLock(const ActivityFileLock&) = delete;
    ActivityFileLock& operator=(const ActivityFileLock&) = delete;

    // Whether the file it opened (a symbolic link followed) grants group or
    // others anything; true when that cannot be told.
    bool openToOthers() const;

private:
    int descriptor_;
};

}  // namespace tavlo::activity
