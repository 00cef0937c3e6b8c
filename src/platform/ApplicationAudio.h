#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "platform/AudioFrames.h"

namespace tavlo::platform {

// The sound of one application, captured while started. Started again after
// a stop, it continues with the same receiver.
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
};

class ApplicationAudioCapture {
public:
    virtual ~ApplicationAudioCapture() = default;
    // The sound the process and every process it started play, as mono frames at `sampleRate`.
    virtual std::unique_ptr<ApplicationAudioStream> makeStream(qint64 processId, int sampleRate,
                                                               ApplicationAudioStream::Receiver receiver) = 0;
};

}  // namespace tavlo::platform
