#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::base {

// Reads a descriptor to its end. Throws std::system_error.
std::string readAll(int descriptor);
// The same, or nullopt as soon as the descriptor holds more than `limit` bytes: the rest is left unread.
std::optional<std::string> readAtMost(int descriptor, std::size_t limit);

// Reads a whole file. Throws std::system_error.
std::string readFile(const std::filesystem::path& path);

// The mode of the folders and files tavlo and tavlo-hook keep for themselves,
// whatever the umask: the user's alone.
constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kPrivateFileMode = 0600;

// Creates `folder` and whichever of its parents are missing, each private from
// its mkdir on; folders already there are left as they are. Returns the
// folder's permission bits. Throws std::filesystem::filesystem_error.
mode_t createPrivateFolders(const std::filesystem::path& folder);

// Takes group and other write from a folder this user owns, leaving the rest of its mode (others' reading, a
// set-group-id bit) as the user set it; a folder of another user's, or one without either, is left alone. Returns 0,
// or the errno of what failed.
int withoutOthersWrite(const std::filesystem::path& folder);

// Takes every permission of group and others from `folder` and from each
// folder and file below it (0755 becomes 0700, 0644 0600), or, given `names`,
// only from those entries of the folder; symbolic links below it are neither
// changed nor followed. A missing folder or entry is left missing. Returns
// "<path>: <reason>" for each that could not be read or changed.
std::vector<std::string> makePrivate(const std::filesystem::path& folder,
                                     const std::vector<std::string_view>& names = {});

struct AtomicWriteOptions {
    // The new file's mode; without one the process umask decides.
    std::optional<mode_t> mode;
    // Waits until the bytes are on the disk before the file takes the old
    // one's place, so a power cut cannot leave it empty.
    bool durable = false;
};

// Replaces `path` with `bytes` so that a reader sees either the old or the new
// file, never a partial one: the bytes go to a fresh temporary file in the same
// folder (".<name>.tmp-<pid>-<n>"), written unbuffered so that every failed
// write is seen, which is then renamed over `path`. A file with a mode is never
// readable more widely than that mode, not even while it is written. Throws
// std::system_error; the old file then stays whole and the temporary is gone.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         const AtomicWriteOptions& options = {});
// The same with the file's bytes in pieces, written in their order without
// being joined first.
void writeFileAtomically(const std::filesystem::path& path, std::span<const std::string_view> pieces,
                         const AtomicWriteOptions& options = {});

// Removes the temporary files of writeFileAtomically(path, ...) that a process
// no longer running left behind (killed while it wrote). Best effort: a folder
// that cannot be listed shows its fault at the next read or write of the file.
void removeStaleTemporaries(const std::filesystem::path& path);

// backupPath if nothing is there yet (not even a dangling symbolic link), else
// the first free "<backupPath>.N".
std::filesystem::path unusedBackupPath(const std::filesystem::path& backupPath);

// Renames path to backupPath; refuses (EEXIST) when backupPath already exists,
// so an earlier backup is never lost. Throws std::system_error.
void moveAside(const std::filesystem::path& path, const std::filesystem::path& backupPath);

}  // namespace tavlo::base
