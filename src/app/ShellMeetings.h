#pragma once

#include <memory>

#include "meetings/MeetingsWindow.h"
#include "meetings/MokuMeeting.h"
#include "meetings/QtMicrophone.h"
#include "platform/linux/PulseApplicationAudio.h"
#include "platform/linux/X11DesktopWindows.h"
#include "platform/linux/X11ShareableContent.h"

namespace tavlo::platform {
class SleepAndLock;
}

namespace tavlo::app::ports {
class MokuVoice;
}

namespace tavlo::app {

// The program's meeting recorder on the Linux desktop, and the window that
// shows the meetings screen, made the first time the tray menu asks for it.
class ShellMeetings {
public:
    ShellMeetings(platform::SleepAndLock& sleepAndLock, ports::MokuVoice& voice);
    ~ShellMeetings();

    meetings::MokuMeeting& recorder() { return *recorder_; }
    void show();

private:
    std::unique_ptr<platform::X11DesktopWindows> windows_;
    platform::X11ShareableContent content_;
    platform::PulseApplicationAudioCapture capture_;
    meetings::QtMicrophone microphone_;
    std::unique_ptr<meetings::MokuMeeting> recorder_;
    std::unique_ptr<meetings::MeetingsWindow> window_;
};

}  // namespace tavlo::app
