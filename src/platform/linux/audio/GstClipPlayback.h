#pragma once

#include <QFile>
#include <functional>
#include <memory>

#include "platform/AudioDevices.h"

namespace tavlo::platform {

// Starts one clip file through GStreamer's own player; null when it cannot start. Its messages are read on the
// thread that made it, so `ended` comes there, once, and never from inside the player's streaming threads.
std::unique_ptr<ClipPlayback> startGstClipPlayback(std::unique_ptr<QFile> file, std::function<void(bool)> ended);

}  // namespace tavlo::platform
