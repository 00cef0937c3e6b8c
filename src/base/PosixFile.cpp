#include "base/PosixFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

namespace tavlo::base {
namespace {

[[noreturn]] void throwErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// The message is made only once a write failed, keeping errno from before.
[[noreturn]] void throwWriteError(const std::string& path) {
    const int error = errno;
    throw std::system_error(error, std::generic_category(), "cannot write " + path);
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

// The pieces one after the other, in as few writes as the system takes.
void writeAll(int descriptor, std::span<const std::string_view> pieces, const std::string& path) {
    std::vector<iovec> left;
    left.reserve(pieces.size());
    for (const std::string_view piece : pieces) {
        if (!piece.empty()) left.push_back({const_cast<char*>(piece.data()), piece.size()});
    }
    std::size_t first = 0;
    while (first < left.size()) {
        const int count = static_cast<int>(std::min<std::size_t>(left.size() - first, IOV_MAX));
        ssize_t written = ::writev(descriptor, left.data() + first, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            throwWriteError(path);
        }
        for (; first < left.size() && static_cast<std::size_t>(written) >= left[first].iov_len; ++first)
            written -= static_cast<ssize_t>(left[first].iov_len);
        if (first < left.size()) {
            left[first].iov_base = static_cast<char*>(left[first].iov_base) + written;
            left[first].iov_len -= static_cast<std::size_t>(written);
        }
    }
}

// Where the temporaries of a file go: its folder as written, with its last
// slash ("" for the current folder), and the start of their names,
// ".<name>.tmp-". Plain strings: tavlo-hook makes them on every event, and a
// path's parsing costs more than the rest.
struct TemporaryPlace {
    std::string folder;
    std::string prefix;
};

TemporaryPlace temporaryPlaceOf(const std::filesystem::path& target) {
    const std::string_view whole = target.native();
    const std::size_t slash = whole.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    TemporaryPlace place{std::string(whole.substr(0, nameStart)), "."};
    // Appended piece by piece: GCC 12 at -O3 takes a literal joined to a string for an overlapping copy.
    place.prefix += whole.substr(nameStart);
    place.prefix += ".tmp-";
    return place;
}

// Creates a new, empty file beside `target` that no other writer uses.
std::pair<std::string, int> createTemporarySibling(const std::filesystem::path& target, mode_t mode) {
    static std::atomic<unsigned> counter{0};
    const TemporaryPlace place = temporaryPlaceOf(target);
    std::string stem = place.folder;
    stem += place.prefix;
    stem += std::to_string(::getpid());
    stem += '-';
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = stem + std::to_string(counter++);
        const int descriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor >= 0) return {candidate, descriptor};
        if (errno != EEXIST) throwErrno("cannot create a temporary file beside " + target.string());
    }
    errno = EEXIST;
    throwErrno("cannot create a temporary file beside " + target.string());
}

// The process id in "<pid>-<n>", the tail of a temporary file's name.
std::optional<pid_t> writerOf(std::string_view tail) {
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(tail.data(), tail.data() + tail.size(), pid);
    if (error != std::errc() || pid <= 0 || end == tail.data() + tail.size() || *end != '-') return std::nullopt;
    const std::string_view counter(end + 1, tail.data() + tail.size() - (end + 1));
    if (counter.empty() || counter.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    return pid;
}

bool isRunning(pid_t pid) {
    return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH;
}

std::string reasonFor(const std::filesystem::path& path) {
    return path.string() + ": " + std::strerror(errno);
}

// Narrows the entry `name` of the open folder to its owner; nothing is followed.
void makeEntryPrivate(int folder, const char* name, const std::filesystem::path& path,
                      std::vector<std::string>& failures);

void makeContentPrivate(int folder, const std::filesystem::path& path, std::vector<std::string>& failures) {
    DIR* listing = ::fdopendir(folder);
    if (!listing) {
        failures.push_back(reasonFor(path));
        ::close(folder);
        return;
    }
    errno = 0;
    while (const dirent* entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            makeEntryPrivate(::dirfd(listing), entry->d_name, path / entry->d_name, failures);
        errno = 0;
    }
    if (errno != 0) failures.push_back(reasonFor(path));
    ::closedir(listing);
}

void makeEntryPrivate(int folder, const char* name, const std::filesystem::path& path,
                      std::vector<std::string>& failures) {
    struct stat status {};
    if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        // Removed since the listing: nothing left to narrow.
        if (errno != ENOENT) failures.push_back(reasonFor(path));
        return;
    }
    const bool isFolder = S_ISDIR(status.st_mode);
    if (!isFolder && !S_ISREG(status.st_mode)) return;
    // Changing the mode changes the inode, so what is private already stays untouched.
    if ((status.st_mode & 077) != 0 && ::fchmodat(folder, name, status.st_mode & 07700, 0) != 0) {
        failures.push_back(reasonFor(path));
        return;
    }
    if (!isFolder) return;
    const int inner = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner < 0) {
        failures.push_back(reasonFor(path));
        return;
    }
    makeContentPrivate(inner, path, failures);
}

}  // namespace

std::string readAll(int descriptor) {
    return *readAtMost(descriptor, std::string::npos);
}

std::optional<std::string> readAtMost(int descriptor, std::size_t limit) {
    // Read straight into the string, growing it twofold from the size of a
    // usual hook event: no buffer on the stack or in the heap whose pages a
    // short program would fault in for nothing.
    std::string content(1024, '\0');
    std::size_t size = 0;
    for (;;) {
        if (size == content.size()) content.resize(2 * size);
        const ssize_t count = ::read(descriptor, content.data() + size, content.size() - size);
        if (count < 0) {
            if (errno == EINTR) continue;
            throwErrno("read failed");
        }
        if (count == 0) break;
        if (static_cast<std::size_t>(count) > limit - size) return std::nullopt;
        size += static_cast<std::size_t>(count);
    }
    content.resize(size);
    return content;
}

std::string readFile(const std::filesystem::path& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) throwErrno("cannot open " + path.string());
    return readAll(file.get());
}

mode_t createPrivateFolders(const std::filesystem::path& folder) {
    // Nearly always there already: one look.
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return status.st_mode & 07777;
    std::vector<std::filesystem::path> missing;
    std::error_code error;
    std::filesystem::path current = folder.lexically_normal();
    if (!current.has_filename()) current = current.parent_path();  // "a/b/" names "a/b"
    for (; !current.empty() && !std::filesystem::exists(current, error); current = current.parent_path())
        missing.push_back(current);
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // The mode at mkdir, so no folder is ever open to others, not even briefly.
        if (::mkdir(it->c_str(), kPrivateFolderMode) != 0 && errno != EEXIST)
            throw std::filesystem::filesystem_error("cannot create folder", *it,
                                                    std::error_code(errno, std::generic_category()));
    }
    if (::stat(folder.c_str(), &status) != 0)
        throw std::filesystem::filesystem_error("not a folder", folder,
                                                std::error_code(errno, std::generic_category()));
    if (!S_ISDIR(status.st_mode))
        throw std::filesystem::filesystem_error("not a folder", folder,
                                                std::make_error_code(std::errc::not_a_directory));
    return status.st_mode & 07777;
}

int withoutOthersWrite(const std::filesystem::path& folder) {
    // Changed through the descriptor of what was looked at, so a folder put in its place meanwhile is not.
    Descriptor opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (opened.get() < 0) return errno;
    struct stat status {};
    if (::fstat(opened.get(), &status) != 0) return errno;
    if (status.st_uid != ::geteuid() || (status.st_mode & (S_IWGRP | S_IWOTH)) == 0) return 0;
    if (::fchmod(opened.get(), status.st_mode & 07777 & ~mode_t(S_IWGRP | S_IWOTH)) != 0) return errno;
    return 0;
}

std::vector<std::string> makePrivate(const std::filesystem::path& folder, const std::vector<std::string_view>& names) {
    std::vector<std::string> failures;
    // The folder itself may be a link the user made to keep it elsewhere.
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno != ENOENT) failures.push_back(reasonFor(folder));
        return failures;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 ||
        ((status.st_mode & 077) != 0 && ::fchmod(descriptor, status.st_mode & 07700) != 0))
        failures.push_back(reasonFor(folder));
    if (names.empty()) {
        makeContentPrivate(descriptor, folder, failures);
        return failures;
    }
    for (const std::string_view name : names) {
        const std::string entry(name);
        makeEntryPrivate(descriptor, entry.c_str(), folder / entry, failures);
    }
    ::close(descriptor);
    return failures;
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, const AtomicWriteOptions& options) {
    writeFileAtomically(path, std::span<const std::string_view>(&bytes, 1), options);
}

void writeFileAtomically(const std::filesystem::path& path, std::span<const std::string_view> pieces,
                         const AtomicWriteOptions& options) {
    // 0666 lets the umask decide the mode, as for any newly created file.
    auto [temporaryPath, descriptor] = createTemporarySibling(path, options.mode.value_or(0666));
    Descriptor file(descriptor);
    try {
        // The umask may have narrowed the mode at creation; it never widened it.
        if (options.mode && ::fchmod(file.get(), *options.mode) != 0) throwWriteError(temporaryPath);
        writeAll(file.get(), pieces, temporaryPath);
        // File systems without fsync (EINVAL) have nothing to wait for.
        if (options.durable && ::fsync(file.get()) != 0 && errno != EINVAL) throwWriteError(temporaryPath);
        if (file.close() != 0) throwWriteError(temporaryPath);
        if (::rename(temporaryPath.c_str(), path.c_str()) != 0) throwErrno("cannot replace " + path.string());
    } catch (...) {
        ::unlink(temporaryPath.c_str());
        throw;
    }
}

void removeStaleTemporaries(const std::filesystem::path& path) {
    const TemporaryPlace place = temporaryPlaceOf(path);
    // Listed with getdents64 into a buffer on the stack: tavlo-hook does this
    // on every event, where a directory_iterator, or opendir's fstat and 32 KB
    // buffer on a fresh heap page, cost more than listing a folder of a few files.
    const int folder = ::open(place.folder.empty() ? "." : place.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    alignas(dirent64) char buffer[2048];
    ssize_t size;
    while ((size = ::getdents64(folder, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < size;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            at += entry->d_reclen;
            const std::string_view name = entry->d_name;
            if (name.size() <= place.prefix.size() || !name.starts_with(place.prefix)) continue;
            const auto writer = writerOf(name.substr(place.prefix.size()));
            if (writer && !isRunning(*writer)) ::unlinkat(folder, entry->d_name, 0);
        }
    }
    ::close(folder);
}

std::filesystem::path unusedBackupPath(const std::filesystem::path& backupPath) {
    std::filesystem::path candidate = backupPath;
    std::error_code error;
    for (int suffix = 1; std::filesystem::exists(std::filesystem::symlink_status(candidate, error)); ++suffix) {
        candidate = backupPath;
        candidate += '.';
        candidate += std::to_string(suffix);
    }
    return candidate;
}

void moveAside(const std::filesystem::path& path, const std::filesystem::path& backupPath) {
    const std::string what = "cannot move " + path.string() + " aside to " + backupPath.string();
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, backupPath.c_str(), RENAME_NOREPLACE) == 0) return;
    if (errno != EINVAL) throwErrno(what);
    // This file system cannot refuse inside the rename; ask first.
    struct stat existing {};
    if (::lstat(backupPath.c_str(), &existing) == 0) {
        errno = EEXIST;
        throwErrno(what);
    }
    if (::rename(path.c_str(), backupPath.c_str()) != 0) throwErrno(what);
}

}  // namespace tavlo::base
