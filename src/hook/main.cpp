#include <unistd.h>

#include <exception>
#include <string>

#include "base/PosixFile.h"
#include "hook/TavloHook.h"

// Plain POSIX I/O: no iostreams, so the program starts about as fast as /bin/true.
int main() {
    std::string message;
    int status;
    try {
        status = TavloHook::main(tavlo::base::readAll(STDIN_FILENO), message);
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
