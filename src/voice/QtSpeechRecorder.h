#pragma once

#include <memory>

#include "platform/AudioDevices.h"
#include "voice/SpeechRecorder.h"

namespace tavlo::meetings {
class AacFileWriter;
}

namespace tavlo::voice {

// The default input through the audio module as 16-bit mono PCM, metered here and
// written as AAC (44.1 kHz, mono, 96 kbit/s) into an MPEG-4 audio file by the
// meetings' writer. The audio is small enough to encode on the main thread as
// it arrives, so stopping completes the file at once.
class QtSpeechRecorder : public SpeechRecorder {
    Q_OBJECT
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kBitRate = 96000;

    explicit QtSpeechRecorder(QString path);
    ~QtSpeechRecorder() override;

    bool start() override;
    double currentTime() const override { return double(samples_) / kSampleRate; }
    SpeechMeter takeMeter() override;
    void stop() override;

private:
    void readAvailable();
    void fail();

    QString path_;
    std::unique_ptr<meetings::AacFileWriter> writer_;
    std::unique_ptr<platform::PcmCapture> source_;
    qint64 samples_ = 0;
    double sumOfSquares_ = 0;
    qint64 metered_ = 0;
    float peak_ = 0;
    bool stopped_ = false;
};

class QtSpeechRecorders : public SpeechRecorders {
public:
    std::unique_ptr<SpeechRecorder> make(const QString& path) override;
};

}  // namespace tavlo::voice
