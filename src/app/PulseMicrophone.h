#pragma once

#include <QFuture>
#include <atomic>
#include <memory>

#include "meetings/MicrophoneRecorder.h"
#include "platform/AudioFrames.h"
#include "platform/FileSync.h"

namespace tavlo::meetings {
class MeetingAudioSink;
}
namespace tavlo::platform {
class PulseCapture;
}

namespace tavlo::app {

// The default input device through the sound server's module, written by a
// MeetingAudioSink. Linux asks no permission for the microphone, so access is
// always granted.
class PulseMicrophone : public meetings::Microphone {
public:
    static constexpr int kSampleRate = 44100;

    // The recordings' files are synced to the disk through `sync`.
    explicit PulseMicrophone(platform::FileSync& sync) : sync_(sync) {}

    QCoro::Task<bool> requestAccess() override;
    // Throws MeetingError when the sound server's module is missing.
    std::unique_ptr<meetings::MicrophoneRecorder> makeRecorder(
        const QString& path, std::shared_ptr<const platform::RecordingClock> clock) override;

private:
    platform::FileSync& sync_;
};

// Each start connects to the sound server afresh, so a recording after the
// server was restarted finds it again.
class PulseMicrophoneRecorder : public meetings::MicrophoneRecorder {
    Q_OBJECT
public:
    PulseMicrophoneRecorder(const QString& path, std::shared_ptr<const platform::RecordingClock> clock,
                            platform::FileSync& sync);
    ~PulseMicrophoneRecorder() override;

    bool prepareToRecord() override;
    QCoro::Task<bool> record() override;
    QCoro::Task<> pause() override;
    QCoro::Task<> stop() override;
    void finishNow() override;
    float takePeakPower() override;

private:
    // On the capture's thread.
    void take(const platform::AudioBuffer& buffer);
    std::shared_ptr<platform::PulseCapture> makeCapture();
    // Hands what the capture still holds to the file, off the main thread.
    void closeCapture();

    std::shared_ptr<const platform::RecordingClock> clock_;
    std::unique_ptr<meetings::MeetingAudioSink> sink_;
    std::shared_ptr<platform::PulseCapture> capture_;
    // The open under way; a close waits for it.
    QFuture<QString> opening_;
    // The close of the capture a pause ended; a start or a stop waits for it.
    QFuture<void> closing_;
    std::atomic<float> peak_{0.0f};
    bool stopped_ = false;
};

}  // namespace tavlo::app
