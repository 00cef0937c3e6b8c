#pragma once

#include <QCoro/QCoroSignal>
#include <memory>

#include "meetings/MicrophoneRecorder.h"

namespace tavlo::test {

// A microphone whose recorder opens the real one only once the test lets it, as a busy machine opens the
// microphone well after the application's capture.
class LateMicrophone : public QObject, public meetings::Microphone {
    Q_OBJECT
public:
    explicit LateMicrophone(meetings::Microphone& real) : real_(real) {}

    QCoro::Task<bool> requestAccess() override { return real_.requestAccess(); }
    std::unique_ptr<meetings::MicrophoneRecorder> makeRecorder(
        const QString& path, std::shared_ptr<const platform::RecordingClock> clock) override;

    // The recorder's first record() waits for the test's word.
    bool waiting = false;
    void letOpen() { emit opened(); }

signals:
    void opened();

private:
    meetings::Microphone& real_;
};

class LateMicrophoneRecorder : public meetings::MicrophoneRecorder {
    Q_OBJECT
public:
    LateMicrophoneRecorder(std::unique_ptr<meetings::MicrophoneRecorder> real, LateMicrophone& gate)
        : real_(std::move(real)), gate_(gate) {
        connect(real_.get(), &MicrophoneRecorder::encodeErrorOccurred, this, &MicrophoneRecorder::encodeErrorOccurred);
        connect(real_.get(), &MicrophoneRecorder::writeFailed, this, &MicrophoneRecorder::writeFailed);
    }

    bool prepareToRecord() override { return real_->prepareToRecord(); }
    QCoro::Task<bool> record() override {
        if (!opened_) {
            gate_.waiting = true;
            co_await qCoro(&gate_, &LateMicrophone::opened);
            opened_ = true;
        }
        co_return co_await real_->record();
    }
    QCoro::Task<> pause() override { return real_->pause(); }
    QCoro::Task<> stop() override { return real_->stop(); }
    void finishNow() override { real_->finishNow(); }
    float takePeakPower() override { return real_->takePeakPower(); }

private:
    std::unique_ptr<meetings::MicrophoneRecorder> real_;
    LateMicrophone& gate_;
    bool opened_ = false;
};

inline std::unique_ptr<meetings::MicrophoneRecorder> LateMicrophone::makeRecorder(
    const QString& path, std::shared_ptr<const platform::RecordingClock> clock) {
    return std::make_unique<LateMicrophoneRecorder>(real_.makeRecorder(path, std::move(clock)), *this);
}

}  // namespace tavlo::test
