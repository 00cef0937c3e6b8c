#include "platform/linux/WaylandCompositorProbe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace tavlo::platform {

bool waylandCompositorListens(const QByteArray& waylandDisplay) {
    if (waylandDisplay.isEmpty()) return false;
    const QByteArray path =
        waylandDisplay.startsWith('/') ? waylandDisplay : qgetenv("XDG_RUNTIME_DIR") + '/' + waylandDisplay;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    // A listening socket takes the connection at once, before the compositor has read anything of it.
    const bool listens = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    return listens;
}

}  // namespace tavlo::platform
