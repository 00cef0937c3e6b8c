#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tavlo::activity {

// Reads a descriptor to its end. Throws std::system_error.
std::string readAll(int descriptor);

// Reads a whole file. Throws std::system_error.
std::string readFile(const std::filesystem::path& path);

// Replaces `path` with `bytes` so that a reader sees either the old or the new
// file, never a partial one: the bytes go to a fresh file in the same folder,
// which is then renamed over `path`. The new file's mode follows the process
// umask. Throws std::system_error; the old file stays whole then.
// There is deliberately no fsync: it made the wait an agent has on every event
// about 40% longer, and ext4 already orders a replacing rename after the data.
// Elsewhere a power cut may leave an empty file, which reads as no records.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tavlo::activity
