#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tavlo::core {
class Clock;
class Scheduler;
}  // namespace tavlo::core
namespace tavlo::platform {
class FileSync;
class SleepAndLock;
class ShareableContentSource;
class ApplicationAudioCapture;
}  // namespace tavlo::platform
namespace tavlo::server {
class MokuNotes;
}

namespace tavlo::meetings {

class MeetingActivity;
class Microphone;

// One authenticated request to the maker's server, with a JSON or audio body.
using MeetingRequest = std::function<QCoro::Task<QByteArray>(
    QString path, QString method, std::optional<QJsonObject> json, std::optional<QByteArray> audio)>;

// Requests through the shared workspace API.
MeetingRequest workspaceMeetingRequest();

// What the meeting recorder uses of the desktop and of its neighbours.
struct MeetingServices {
    core::Scheduler& scheduler;
    // Whose uptime the recording's clock runs on. The captures time their sound by the steady clock, so the program
    // passes the system's clock, whatever the rest of it runs on.
    core::Clock& captureClock;
    platform::SleepAndLock& sleepAndLock;
    platform::ShareableContentSource& content;
    platform::ApplicationAudioCapture& capture;
    Microphone& microphone;
    // Where the recorder publishes its state for the island, the hub and playback.
    MeetingActivity& activity;
    server::MokuNotes& notes;
    MeetingRequest request;
    std::function<bool()> onboardingComplete;
    // A session token exists for the configured server.
    std::function<bool()> signedIn;
    std::function<std::optional<qint64>()> aiRemaining;
    // Started, never awaited.
    std::function<void()> refreshUsage;
    // The conversation hub lets go of the microphone.
    std::function<void()> cancelVoice;
    // The conversation hub shows a text as its reply.
    std::function<void(const QString&)> showReply;
    // Syncs a recording's audio to the disk as it is written.
    platform::FileSync& fileSync;
    // Where recording folders are made: one that outlasts a restart, private
    // to the user (made so when missing).
    QString recordingDirectory;
    // Where an earlier version made them (the temporary folder): what it left
    // there is still offered, and nothing new is made there.
    QStringList earlierRecordingDirectories;
    // Tells the user, once, where a recording left behind kept what could not be read.
    std::function<void(const QString&)> tellSetAside;
};

}  // namespace tavlo::meetings
