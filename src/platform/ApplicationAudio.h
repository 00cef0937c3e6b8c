#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "platform/AudioFrames.h"
#include "platform/RecordingClock.h"

namespace tavlo::platform {

// The sound of one application, captured while started. Started again after
// a stop, it continues with the same receiver. Each buffer says where its sound
// starts on the recording's clock, by when it was captured, so the time the
// application played nothing (no stream open, or none sounding) is known and
// can be kept as silence.
class ApplicationAudioStream : public QObject {
    Q_OBJECT
public:
    // Called on a thread of the capture's own, never on the main thread.
    using Receiver = std::function<void(const AudioBuffer&)>;

    using QObject::QObject;

    // Both throw AudioError.
    virtual QCoro::Task<> startCapture() = 0;
    virtual QCoro::Task<> stopCapture() = 0;

signals:
    // The capture ended by itself (the sound server went away), on the main thread.
    void stoppedWithError(const QString& description);
    // The application's process ended: none of its sound comes until the
    // program is started again. On the main thread.
    void applicationEnded();
    // The program was started again and plays; its sound is taken again. On the main thread.
    void applicationReturned();
};

class ApplicationAudioCapture {
public:
    virtual ~ApplicationAudioCapture() = default;
    // The sound the process and every process it started play, as mono frames
    // at `sampleRate`; once the process has ended, that of the same program
    // started again, placed on `clock`.
    virtual std::unique_ptr<ApplicationAudioStream> makeStream(qint64 processId, int sampleRate,
                                                               std::shared_ptr<const RecordingClock> clock,
                                                               ApplicationAudioStream::Receiver receiver) = 0;
};

}  // namespace tavlo::platform
