#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

namespace tavlo::test {

// The permission bits of a file or folder; 0 when it cannot be read.
inline mode_t modeOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

// The permission bits of `folder` and of everything below it, keyed by the
// path relative to `folder` ("." for the folder itself).
inline std::map<std::string, mode_t> modesBelow(const std::filesystem::path& folder) {
    std::map<std::string, mode_t> modes{{".", modeOf(folder)}};
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        modes.emplace(std::filesystem::relative(it->path(), folder).string(), modeOf(it->path()));
    return modes;
}

// What below `folder` (itself included) is open to anyone but its owner: each
// folder that is not 0700 and each file that is not 0600, with its mode.
inline std::map<std::string, mode_t> notPrivateBelow(const std::filesystem::path& folder) {
    std::map<std::string, mode_t> open;
    for (const auto& [name, mode] : modesBelow(folder)) {
        const std::filesystem::path path = folder / name;
        const mode_t expected = std::filesystem::is_directory(path) ? 0700 : 0600;
        if ((std::filesystem::is_directory(path) || std::filesystem::is_regular_file(path)) && mode != expected)
            open.emplace(name, mode);
    }
    return open;
}

// Sets the process's umask for the scope; children started inside inherit it.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;
    ~ScopedUmask() { ::umask(previous_); }

private:
    mode_t previous_;
};

}  // namespace tavlo::test
