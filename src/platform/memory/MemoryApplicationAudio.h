#pragma once

#include <QList>
#include <QPointer>

#include "platform/ApplicationAudio.h"

namespace tavlo::platform {

// A stream a test drives: it can hold a start or stop until released, fail
// them, deliver buffers and report a stop of its own.
class MemoryApplicationAudioStream : public ApplicationAudioStream {
    Q_OBJECT
public:
    MemoryApplicationAudioStream(qint64 processId, int sampleRate, std::shared_ptr<const RecordingClock> clock,
                                 Receiver receiver);

    QCoro::Task<> startCapture() override;
    QCoro::Task<> stopCapture() override;

    // Hands a buffer to the receiver, as a capture thread would.
    void deliver(const AudioBuffer& buffer) { receiver(buffer); }
    void release() { emit released(); }
    void failWithError(const QString& description) { emit stoppedWithError(description); }
    // The application's process ends, or the program is started again.
    void endApplication() { emit applicationEnded(); }
    void startApplicationAgain() { emit applicationReturned(); }

    qint64 processId;
    int sampleRate;
    std::shared_ptr<const RecordingClock> clock;
    Receiver receiver;
    bool capturing = false;
    bool holdStarts = false;
    bool holdStops = false;
    std::optional<QString> startFailure;
    std::optional<QString> stopFailure;
    int starts = 0;
    int stops = 0;
    int* stopsOfAllStreams = nullptr;

signals:
    void released();
};

// Makes MemoryApplicationAudioStreams and keeps a look at each.
class MemoryApplicationAudioCapture : public ApplicationAudioCapture {
public:
    std::unique_ptr<ApplicationAudioStream> makeStream(qint64 processId, int sampleRate,
                                                       std::shared_ptr<const RecordingClock> clock,
                                                       ApplicationAudioStream::Receiver receiver) override;

    MemoryApplicationAudioStream* last() const { return streams.isEmpty() ? nullptr : streams.last().data(); }

    QList<QPointer<MemoryApplicationAudioStream>> streams;
    // Applied to every new stream.
    bool holdStarts = false;
    // Stops asked of every stream, also of those already gone.
    int stops = 0;
};

}  // namespace tavlo::platform
