#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace tavlo::app {

// Which of Qt's platforms tavlo starts on. Its desktop facilities (the hot key, the window list and reads, the pointer
// and keys, the capture) are X11's, so in a Wayland session it runs through Xwayland on the xcb platform, unless the
// user named a platform (QT_QPA_PLATFORM, -platform). Without an X display it cannot start, nor on one that does not
// answer (an autostart that runs before the session's X server is up), where Qt would abort.
struct DisplayChoice {
    // The platform to ask Qt for; empty to leave Qt the user's choice.
    QByteArray platform;
    // No X display to run on.
    bool missingDisplay = false;
    // DISPLAY names a server that does not answer.
    bool silentDisplay = false;
};

// `qtPlatform` and `display` are QT_QPA_PLATFORM and DISPLAY as the environment has them; `answers` tells whether the
// X server `display` names takes a client, asked only where tavlo would start on it.
DisplayChoice chooseDisplayPlatform(int argc, const char* const* argv, const QByteArray& qtPlatform,
                                    const QByteArray& display,
                                    const std::function<bool(const QByteArray& display)>& answers);

// The sentences that tell a user why tavlo did not start: without an X display, or on one (`display`) that does not
// answer.
QString missingDisplayText();
QString silentDisplayText(const QByteArray& display);

// Tells `text` on standard error and, where a notification service runs on the session bus (a Wayland desktop
// without Xwayland has one), as a notification; returns the exit status.
int refuseWithoutDisplay(int argc, char** argv, const QString& text);

}  // namespace tavlo::app
