#pragma once

#include <QByteArray>
#include <QString>

namespace tavlo::app {

// Which of Qt's platforms tavlo starts on. Its desktop facilities (the hot key, the window list and reads, the pointer
// and keys, the capture) are X11's, so in a Wayland session it runs through Xwayland on the xcb platform, unless the
// user named a platform (QT_QPA_PLATFORM, -platform). Without an X display it cannot start.
struct DisplayChoice {
    // The platform to ask Qt for; empty to leave Qt the user's choice.
    QByteArray platform;
    // No X display to run on.
    bool missingDisplay = false;
};

// `qtPlatform` and `display` are QT_QPA_PLATFORM and DISPLAY as the environment has them.
DisplayChoice chooseDisplayPlatform(int argc, const char* const* argv, const QByteArray& qtPlatform,
                                    const QByteArray& display);

// The sentence that tells a user why tavlo did not start without an X display.
QString missingDisplayText();

// Tells it on standard error and, where a notification service answers on the session bus (a Wayland desktop without
// Xwayland has one), as a notification; returns the exit status.
int refuseWithoutDisplay(int argc, char** argv);

}  // namespace tavlo::app
