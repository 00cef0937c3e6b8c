#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace tavlo::base {

// A file's bytes mapped read-only, read where the page cache holds them rather
// than copied into fresh memory: for a writer that copies most of a large
// file into its replacement. The file must not be cut short while mapped (a
// read past its new end raises SIGBUS); files that are only ever replaced by a
// rename, as writeFileAtomically does, never are.
class MappedFile {
public:
    // Throws std::system_error (no_such_file_or_directory when it is missing).
    explicit MappedFile(const std::filesystem::path& path);
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    MappedFile& operator=(MappedFile&&) = delete;

    std::string_view bytes() const { return {address_, size_}; }

private:
    const char* address_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace tavlo::base
