#include "app/ShellMeetings.h"

#include <QDir>

#include "app/ports/MokuVoice.h"
#include "core/Clock.h"
#include "meetings/MeetingPlayback.h"
#include "onboarding/MokuOnboardingGate.h"
#include "server/MokuAccount.h"
#include "server/MokuNotes.h"
#include "server/MokuServerAPI.h"

namespace tavlo::app {

ShellMeetings::ShellMeetings(platform::SleepAndLock& sleepAndLock, ports::MokuVoice& voice)
    : windows_(platform::X11DesktopWindows::connect()), content_(windows_.get()) {
    recorder_ = std::make_unique<meetings::MokuMeeting>(meetings::MeetingServices{
        core::systemScheduler(),
        sleepAndLock,
        content_,
        capture_,
        microphone_,
        server::MokuNotes::shared(),
        meetings::workspaceMeetingRequest(),
        [] { return onboarding::MokuOnboardingGate::shared().isComplete(); },
        [] { return server::MokuServerAPI::credential().has_value(); },
        [] { return server::MokuAccount::shared().aiRemaining(); },
        [] { server::MokuAccount::shared().refreshUsage(); },
        [&voice] { voice.cancel(); },
        [&voice](const QString& text) { voice.showLocalAction(text); },
        QDir::tempPath(),
    });
    meetings::MokuMeeting::setShared(recorder_.get());
}

ShellMeetings::~ShellMeetings() {
    window_.reset();
    meetings::MokuMeeting::setShared(nullptr);
}

void ShellMeetings::show() {
    if (!window_) {
        window_ = std::make_unique<meetings::MeetingsWindow>(*recorder_, server::MokuNotes::shared(), [] {
            return std::make_unique<meetings::MeetingPlayback>(
                meetings::workspaceMeetingRequest(), [] { return server::MokuServerAPI::credential(); },
                core::systemScheduler());
        });
    }
    window_->present();
}

}  // namespace tavlo::app
