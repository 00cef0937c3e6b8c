#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "meetings/MeetingsWindow.h"

namespace tavlo::meetings {
class MokuMeeting;
}

namespace tavlo::app {

// The program's meeting recorder over the Linux desktop's backends, built on
// first use; the conversation hub and the meetings window reach it here.
meetings::MokuMeeting& shellMeetingRecorder();

// The window that shows the meetings screen, made the first time the tray menu
// asks for it. Built at start, it has the recorder offer a recording that an
// earlier run left behind; what the recorder set aside of one is told through
// `tellSetAside`.
class ShellMeetings {
public:
    explicit ShellMeetings(std::function<void(const QString&)> tellSetAside);
    void show();

private:
    std::unique_ptr<meetings::MeetingsWindow> window_;
};

}  // namespace tavlo::app
