#include <unistd.h>

#include <exception>
#include <optional>
#include <string>

#include "base/PosixFile.h"
#include "hook/TavloHook.h"

namespace {

// A hook event is a few hundred bytes, a few megabytes with a tool's whole output. More is refused unread: one
// oversized event would hold the activity file's lock, and every other session's next event, while it is stored.
constexpr std::size_t kMaxEventBytes = 8 * 1024 * 1024;

}  // namespace

// Plain POSIX I/O: no iostreams, so the program starts about as fast as /bin/true.
int main() {
    std::string message;
    int status;
    try {
        if (const std::optional<std::string> event = tavlo::base::readAtMost(STDIN_FILENO, kMaxEventBytes)) {
            status = TavloHook::main(*event, message);
        } else {
            message = TavloHook::failureMessage("olay 8 MiB sınırından büyük; okunmadı");
            status = 1;
        }
    } catch (const std::exception& error) {
        message = TavloHook::failureMessage(error.what());
        status = 1;
    }
    if (!message.empty()) {
        // Nothing more can be done if standard error itself is closed.
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message.data(), message.size());
    }
    return status;
}
