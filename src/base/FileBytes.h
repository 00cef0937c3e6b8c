#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tavlo::base {

// A whole file's bytes for a writer that copies most of them into the file's
// replacement. A large file is mapped read-only and read where the page cache
// holds it rather than copied into fresh memory; a small one is read, since a
// mapping costs three more system calls and a page fault than the copy of a
// few pages. A mapped file must not be cut short while mapped (a read past its
// new end raises SIGBUS); files that are only ever replaced by a rename, as
// writeFileAtomically does, never are.
class FileBytes {
public:
    // Files up to this size are read.
    static constexpr std::size_t kReadUpTo = 16 * 1024;

    // Throws std::system_error (no_such_file_or_directory when it is missing).
    explicit FileBytes(const std::filesystem::path& path);
    ~FileBytes();
    FileBytes(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    FileBytes& operator=(FileBytes&&) = delete;

    std::string_view bytes() const { return mapped_ ? std::string_view(mapped_, mappedSize_) : read_; }
    bool isMapped() const { return mapped_ != nullptr; }

private:
    std::string read_;
    const char* mapped_ = nullptr;
    std::size_t mappedSize_ = 0;
};

}  // namespace tavlo::base
