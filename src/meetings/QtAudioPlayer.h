#pragma once

#include <QBuffer>
#include <memory>

#include "meetings/AudioDecoding.h"
#include "meetings/AudioPlayer.h"
#include "platform/AudioDevices.h"

namespace tavlo::meetings {

class QtAudioPlayer : public AudioPlayer {
public:
    explicit QtAudioPlayer(DecodedAudio audio);
    ~QtAudioPlayer() override;

    bool prepareToPlay() override;
    bool play() override;
    void pause() override;
    void stop() override;
    bool isPlaying() const override;
    double currentTime() const override;
    void setCurrentTime(double seconds) override;
    double duration() const override { return audio_.seconds(); }

private:
    qint64 bytesPerSecond() const { return qint64(audio_.sampleRate) * audio_.channels * 2; }

    DecodedAudio audio_;
    QBuffer buffer_;
    std::unique_ptr<platform::PcmPlayback> output_;
    double startOffset_ = 0;  // where the output's current run began, in seconds
};

}  // namespace tavlo::meetings
