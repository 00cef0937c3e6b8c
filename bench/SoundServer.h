#pragma once

#include <QProcess>

namespace tavlo::bench {

// A PulseAudio (or PipeWire) server answers on this session.
inline bool soundServerReachable() {
    QProcess pactl;
    pactl.start("pactl", {"info"});
    return pactl.waitForFinished() && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

}  // namespace tavlo::bench
