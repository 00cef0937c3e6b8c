#include "platform/linux/X11DisplayProbe.h"

#include <xcb/xcb.h>

#include <future>
#include <memory>
#include <thread>

namespace tavlo::platform {

bool x11DisplayAnswers(const QByteArray& display, std::chrono::milliseconds within) {
    // libxcb waits for the server's greeting without a limit: the connection is tried on a thread of its own, which a
    // server that never answers leaves waiting while the program goes on to refuse.
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> answered = answer->get_future();
    std::thread([display, answer] {
        xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
        answer->set_value(xcb_connection_has_error(connection) == 0);
        xcb_disconnect(connection);
    }).detach();
    return answered.wait_for(within) == std::future_status::ready && answered.get();
}

}  // namespace tavlo::platform
