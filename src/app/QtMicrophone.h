#pragma once

#include "meetings/MicrophoneRecorder.h"
#include "platform/AudioDevices.h"
#include "platform/FileSync.h"

namespace tavlo::meetings {
class MeetingAudioSink;
}

namespace tavlo::app {

// The default input device through the audio module, written by a MeetingAudioSink.
// Linux asks no permission for the microphone, so access is always granted.
class QtMicrophone : public meetings::Microphone {
public:
    static constexpr int kSampleRate = 44100;

    // The recordings' files are synced to the disk through `sync`.
    explicit QtMicrophone(platform::FileSync& sync) : sync_(sync) {}

    QCoro::Task<bool> requestAccess() override;
    // Throws MeetingError when the audio module is missing.
    std::unique_ptr<meetings::MicrophoneRecorder> makeRecorder(const QString& path) override;

private:
    platform::FileSync& sync_;
};

class QtMicrophoneRecorder : public meetings::MicrophoneRecorder {
    Q_OBJECT
public:
    QtMicrophoneRecorder(platform::AudioDevices& devices, const QString& path, platform::FileSync& sync);
    ~QtMicrophoneRecorder() override;

    bool prepareToRecord() override;
    bool record() override;
    void pause() override;
    QCoro::Task<> stop() override;
    void finishNow() override;
    float takePeakPower() override;

private:
    void readAvailable();
    void endInput();

    platform::AudioDevices& devices_;
    std::unique_ptr<meetings::MeetingAudioSink> sink_;
    std::unique_ptr<platform::PcmCapture> source_;
    float peak_ = 0.0f;
    bool stopped_ = false;
};

}  // namespace tavlo::app
