#include "app/ShellMeetings.h"

#include <QCoreApplication>
#include <QDir>

#include "app/PulseMicrophone.h"
#include "app/ShellVoice.h"
#include "base/DataDirectory.h"
#include "core/ProcessTime.h"
#include "meetings/MeetingActivity.h"
#include "meetings/MeetingPlayback.h"
#include "meetings/MokuMeeting.h"
#include "meetings/RecordingFolder.h"
#include "onboarding/MokuOnboardingGate.h"
#include "platform/linux/LogindSleepAndLock.h"
#include "platform/linux/PosixFileSync.h"
#include "platform/linux/PulseApplicationAudio.h"
#include "platform/linux/X11DesktopWindows.h"
#include "platform/linux/X11ShareableContent.h"
#include "server/MokuAccount.h"
#include "server/MokuNotes.h"
#include "server/MokuServerAPI.h"
#include "vude/views/WindowWayBack.h"

namespace tavlo::app {
namespace {

struct LinuxMeetingBackends {
    std::unique_ptr<platform::X11DesktopWindows> windows = platform::X11DesktopWindows::connect();
    platform::X11ShareableContent content{windows.get()};
    platform::PulseApplicationAudioCapture capture;
    PulseMicrophone microphone{platform::PosixFileSync::shared()};
};

// Recordings outlast a restart: the temporary folder is emptied at every boot.
QString meetingRecordingDirectory() {
    const auto data = base::dataDirectory();
    return (data ? QString::fromStdString(data->string()) : QDir::currentPath()) +
           QStringLiteral("/meeting-recordings");
}

// Where earlier versions recorded; what they left there is still offered.
QStringList earlierMeetingRecordingDirectories() {
    return {QDir::tempPath()};
}

// Where the recorder tells what it set aside of a recording left behind; the shell names it.
std::function<void(const QString&)>& setAsideNotices() {
    static std::function<void(const QString&)> tell;
    return tell;
}

}  // namespace

meetings::MokuMeeting& shellMeetingRecorder() {
    // Kept until the process ends, like the hub that reaches it: neither may outlive the other.
    static auto* backends = new LinuxMeetingBackends;
    static auto* recorder = [] {
        auto* made = new meetings::MokuMeeting(meetings::MeetingServices{
            core::processScheduler(),
            core::systemClock(),
            platform::LogindSleepAndLock::shared(),
            backends->content,
            backends->capture,
            backends->microphone,
            meetings::MeetingActivity::shared(),
            server::MokuNotes::shared(),
            meetings::workspaceMeetingRequest(),
            [] { return onboarding::MokuOnboardingGate::shared().isComplete(); },
            [] { return server::MokuServerAPI::credential().has_value(); },
            [] { return server::MokuAccount::shared().aiRemaining(); },
            [] { server::MokuAccount::shared().refreshUsage(); },
            [] { ShellVoice::shared().cancel(); },
            [](const QString& text) { ShellVoice::shared().showLocalAction(text); },
            platform::PosixFileSync::shared(),
            meetingRecordingDirectory(),
            earlierMeetingRecordingDirectories(),
            [](const QString& text) {
                if (setAsideNotices()) setAsideNotices()(text);
            },
        });
        // A normal quit closes a running recording's files whole; the next start offers it.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, made,
                         &meetings::MokuMeeting::closeForQuit);
        return made;
    }();
    return *recorder;
}

ShellMeetings::ShellMeetings(std::function<void(const QString&)> tellSetAside) {
    setAsideNotices() = std::move(tellSetAside);
    // The recorder is built at start only when an earlier run left a recording behind.
    if (!meetings::recordingFolders(QStringList{meetingRecordingDirectory()} + earlierMeetingRecordingDirectories())
             .isEmpty())
        shellMeetingRecorder().offerLeftBehind();
}

void ShellMeetings::show() {
    if (!window_) {
        window_ = std::make_unique<meetings::MeetingsWindow>(shellMeetingRecorder(), server::MokuNotes::shared(), [] {
            return std::make_unique<meetings::MeetingPlayback>(
                meetings::workspaceMeetingRequest(), [] { return server::MokuServerAPI::credential(); },
                core::processScheduler(), meetings::MeetingActivity::shared());
        });
        // Opened from a menu, it has no window of the program to give the keyboard back to as it closes: the strip's.
        new vude::views::WindowWayBack(*window_);
    }
    window_->present();
}

}  // namespace tavlo::app
