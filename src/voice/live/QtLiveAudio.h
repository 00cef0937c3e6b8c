#pragma once

#include <QThread>
#include <memory>

#include "voice/live/LiveAudio.h"

namespace tavlo::voice::live {

// The default microphone and speaker through Qt Multimedia, on one audio
// thread of its own: the microphone at the device's rate, cleaned of the
// played answer by WebRTC's echo canceller when asked, then resampled to
// 24 kHz mono PCM16 (soxr) in taps of 2,400 device frames; the answer plays
// on a QAudioSink from the wire's queue, each buffer heard once the sink's
// played position has passed it.
class QtLiveAudio : public LiveAudio {
public:
    QtLiveAudio();
    ~QtLiveAudio() override;

    static constexpr int kWireRate = 24000;

    static QtLiveAudio& shared();

    QString inputDeviceName() const override;
    Started start(bool voiceProcessing, Tap tap) override;
    void stop() override;

private:
    class Engine;
    void onAudioThread(const std::function<void()>& work);

    QThread thread_;
    QObject* home_ = nullptr;
    Engine* engine_ = nullptr;  // lives on thread_
};

}  // namespace tavlo::voice::live
