#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "platform/AudioFrames.h"

namespace tavlo::platform {

// The sound of one application, captured while started. Started again after
// a stop, it continues with the same receiver. The capture keeps a clock that
// runs while it is started: each buffer says where on it its sound starts, so
// the time the application played nothing (no stream open, or none sounding)
// is known and can be kept as silence.
class ApplicationAudioStream : public QObject {
    Q_OBJECT
public:
    // Called on a thread of the capture's own, never on the main thread.
    using Receiver = std::function<void(const AudioBuffer&)>;

    using QObject::QObject;

    // Both throw AudioError.
    virtual QCoro::Task<> startCapture() = 0;
    virtual QCoro::Task<> stopCapture() = 0;
    // The capture's clock, in frames at its rate: the time from each start to
    // its stop, and to now while started.
    virtual qint64 capturedFrames() const = 0;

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
    // started again.
    virtual std::unique_ptr<ApplicationAudioStream> makeStream(qint64 processId, int sampleRate,
                                                               ApplicationAudioStream::Receiver receiver) = 0;
};

}  // namespace tavlo::platform
