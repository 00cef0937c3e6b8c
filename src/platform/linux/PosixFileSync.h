#pragma once

#include "platform/FileSync.h"

namespace tavlo::platform {

// fdatasync(2) on a descriptor of its own: the page cache is the file's, so
// what another descriptor wrote goes to the disk as well.
class PosixFileSync : public FileSync {
public:
    static PosixFileSync& shared();

    std::optional<QString> sync(const QString& path) override;
};

}  // namespace tavlo::platform
