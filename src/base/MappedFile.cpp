#include "base/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

namespace tavlo::base {

MappedFile::MappedFile(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "cannot open " + path.string());
    struct stat status {};
    void* mapped = MAP_FAILED;
    int error = 0;
    if (::fstat(descriptor, &status) != 0) {
        error = errno;
    } else if (!S_ISREG(status.st_mode)) {
        error = EINVAL;
    } else if (status.st_size > 0) {
        mapped = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (mapped == MAP_FAILED) error = errno;
    }
    // The mapping outlives the descriptor.
    ::close(descriptor);
    if (error != 0) throw std::system_error(error, std::generic_category(), "cannot read " + path.string());
    if (mapped == MAP_FAILED) return;  // empty
    address_ = static_cast<const char*>(mapped);
    size_ = static_cast<std::size_t>(status.st_size);
    // Read from start to end once.
    ::madvise(mapped, size_, MADV_SEQUENTIAL);
}

MappedFile::~MappedFile() {
    if (address_) ::munmap(const_cast<char*>(address_), size_);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : address_(std::exchange(other.address_, nullptr)), size_(std::exchange(other.size_, 0)) {}

}  // namespace tavlo::base
