#pragma once

namespace tavlo::test {

// Counts the calls of this thread that read a file's metadata (the stat
// family, as the C library exports it) while it lives, so that a test can hold
// a walk to the reads it needs. The calls still do their work.
class MetadataReads {
public:
    MetadataReads();
    ~MetadataReads();
    MetadataReads(const MetadataReads&) = delete;
    MetadataReads& operator=(const MetadataReads&) = delete;

    int count() const;
};

}  // namespace tavlo::test
