#include "activity/PosixFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

namespace tavlo::activity {
namespace {

[[noreturn]] void throwErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    int get() const { return descriptor_; }
    // Closes now so that a failing close (a delayed write error) is seen.
    int close() { return ::close(std::exchange(descriptor_, -1)); }

private:
    int descriptor_;
};

void writeAll(int descriptor, std::string_view bytes, const std::string& what) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throwErrno(what);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Creates a new, empty file beside `target` that no other writer uses.
std::pair<std::filesystem::path, int> createTemporarySibling(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::string stem = ".";
    stem += target.filename().string();
    stem += ".tmp-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = target.parent_path() / (stem + std::to_string(counter++));
        // 0666 lets the umask decide the mode, as for any newly created file.
        const int descriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) return {std::move(candidate), descriptor};
        if (errno != EEXIST) throwErrno("cannot create a temporary file beside " + target.string());
    }
    errno = EEXIST;
    throwErrno("cannot create a temporary file beside " + target.string());
}

}  // namespace

std::string readAll(int descriptor) {
    std::string content;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            throwErrno("read failed");
        }
        if (count == 0) return content;
        content.append(buffer, static_cast<std::size_t>(count));
    }
}

std::string readFile(const std::filesystem::path& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) throwErrno("cannot open " + path.string());
    return readAll(file.get());
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    auto [temporaryPath, descriptor] = createTemporarySibling(path);
    Descriptor file(descriptor);
    try {
        const std::string what = "cannot write " + temporaryPath.string();
        writeAll(file.get(), bytes, what);
        if (file.close() != 0) throwErrno(what);
        if (::rename(temporaryPath.c_str(), path.c_str()) != 0) throwErrno("cannot replace " + path.string());
    } catch (...) {
        ::unlink(temporaryPath.c_str());
        throw;
    }
}

}  // namespace tavlo::activity
