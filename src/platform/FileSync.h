#pragma once

#include <QString>

#include <optional>

namespace tavlo::platform {

// Hands what was written to a file, or a folder's entries, to the disk itself,
// so that it outlasts a power loss or a kernel crash, not only the process.
// Called from any thread.
class FileSync {
public:
    virtual ~FileSync() = default;

    // Waits until the data at `path` (a file or a folder) is on the disk;
    // the system's reason when it cannot be.
    virtual std::optional<QString> sync(const QString& path) = 0;
};

}  // namespace tavlo::platform
