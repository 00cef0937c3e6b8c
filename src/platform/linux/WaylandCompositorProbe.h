#pragma once

#include <QByteArray>

namespace tavlo::platform {

// Whether a Wayland compositor takes clients on the socket `waylandDisplay` (WAYLAND_DISPLAY: a name in
// XDG_RUNTIME_DIR, or a path) names: false without a name, or where nothing listens there.
bool waylandCompositorListens(const QByteArray& waylandDisplay);

}  // namespace tavlo::platform
