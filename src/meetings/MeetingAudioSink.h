#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>

#include "platform/ApplicationAudio.h"
#include "platform/FileSync.h"

namespace tavlo::meetings {

class AacFileWriter;

// Writes one recording's captured sound as AAC (mono, 32 kbit/s) into an .m4a
// file on a serial worker of its own. A buffer starts where the previous one
// ended, unless it says where it starts on its capture's clock: the time up to
// there is written as silence, so the file keeps the capture's time.
// The first failure wins: later buffers are dropped, and the file keeps what
// reached the disk before it (AacFileWriter writes it in playable fragments).
// Each fragment, and the file once closed, is synced to the disk as it is
// written, so a power loss or a crash of the system keeps it as a kill does.
class MeetingAudioSink {
public:
    static constexpr int kBitRate = 32000;
    static constexpr float kSoundThreshold = 0.008f;

    // Throws MeetingError("Toplantı ses dosyası hazırlanamadı.") when the file cannot be made.
    // `backlogLimit` is how many frames may wait for the worker before the
    // recording is declared lost rather than delaying the capture.
    MeetingAudioSink(const QString& path, platform::FileSync& sync, int sampleRate = 48000, qint64 backlogLimit = -1);
    ~MeetingAudioSink();

    // Told once, on the sink's worker, the text of the first failure; set before the first append.
    void onFailure(std::function<void(const QString&)> told) { onFailure_ = std::move(told); }

    // From any thread.
    void append(const platform::AudioBuffer& buffer);
    // Silence up to frame `frames` of the capture's clock, after what was appended. From any thread.
    void padTo(qint64 frames);

    // Once, after the last append: closes the file and answers whether it holds
    // anything louder than silence. After a failure the file keeps what was
    // written before it; only when that is nothing is the failure thrown.
    QCoro::Task<bool> finish();
    // The same, waiting where it is called, for a program that is quitting; a
    // failure is logged. Buffers that come later are dropped.
    void finishNow();

    // Frames written so far; also the start of the next buffer, in 1/sampleRate s.
    qint64 samples() const { return samples_.load(); }
    // Something louder than silence has been written.
    bool hasSound() const { return hasSound_.load(); }

private:
    struct Outcome {
        bool answer = false;
        std::exception_ptr failure;
    };
    void write(const platform::AudioBuffer& buffer);
    // Silence from where the file ends to `frame`; on the worker.
    void writeSilenceTo(qint64 frame);
    // Writes the samples, starting the file on the first; throws what the writer or the disk refuses.
    void writeSamples(const float* samples, qint64 frames);
    void fail(std::exception_ptr failure);
    Outcome close();
    // Syncs the file, and with `entry` its folder's entry for it; throws MeetingError when the disk refuses.
    void syncFile(bool entry);

    QString path_;
    int sampleRate_;
    platform::FileSync& sync_;
    qint64 syncedSamples_ = 0;

    QThreadPool queue_;
    std::unique_ptr<AacFileWriter> writer_;
    qint64 backlogLimit_;
    std::atomic<qint64> backlog_{0};
    std::atomic<qint64> samples_{0};
    bool started_ = false;
    bool closed_ = false;
    std::atomic<bool> hasSound_{false};
    std::exception_ptr failure_;
    std::function<void(const QString&)> onFailure_;
};

}  // namespace tavlo::meetings
