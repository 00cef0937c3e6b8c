#pragma once

#include <QByteArray>
#include <chrono>

namespace tavlo::platform {

// Whether the X server `display` names takes a client within `within`: false when nothing listens there, the server
// refuses the connection, or it has not answered by then (a session whose server is still starting).
bool x11DisplayAnswers(const QByteArray& display, std::chrono::milliseconds within);

}  // namespace tavlo::platform
