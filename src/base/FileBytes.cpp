#include "base/FileBytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace tavlo::base {
namespace {

// Reads up to `size` bytes; fewer when the file ended sooner. 0 or errno.
int readInto(int descriptor, std::string& bytes, std::size_t size) {
    bytes.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = ::read(descriptor, bytes.data() + done, size - done);
        if (count < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (count == 0) break;
        done += static_cast<std::size_t>(count);
    }
    bytes.resize(done);
    return 0;
}

}  // namespace

FileBytes::FileBytes(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "cannot open " + path.string());
    struct stat status {};
    void* mapped = MAP_FAILED;
    int error = 0;
    if (::fstat(descriptor, &status) != 0) {
        error = errno;
    } else if (!S_ISREG(status.st_mode)) {
        error = EINVAL;
    } else if (static_cast<std::size_t>(status.st_size) <= kReadUpTo) {
        error = readInto(descriptor, read_, static_cast<std::size_t>(status.st_size));
    } else {
        mapped = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (mapped == MAP_FAILED) error = errno;
    }
    // A mapping outlives the descriptor.
    ::close(descriptor);
    if (error != 0) throw std::system_error(error, std::generic_category(), "cannot read " + path.string());
    if (mapped == MAP_FAILED) return;
    mapped_ = static_cast<const char*>(mapped);
    mappedSize_ = static_cast<std::size_t>(status.st_size);
    // Read from start to end once.
    ::madvise(mapped, mappedSize_, MADV_SEQUENTIAL);
}

FileBytes::~FileBytes() {
    if (mapped_) ::munmap(const_cast<char*>(mapped_), mappedSize_);
}

FileBytes::FileBytes(FileBytes&& other) noexcept
    : read_(std::move(other.read_)),
      mapped_(std::exchange(other.mapped_, nullptr)),
      mappedSize_(std::exchange(other.mappedSize_, 0)) {}

}  // namespace tavlo::base
