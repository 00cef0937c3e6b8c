#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <memory>

#include "platform/RecordingClock.h"

namespace tavlo::meetings {

// Records the microphone into one AAC file, with a peak meter. Its sound lies
// in the file where the recording's clock says it was captured, silence before.
class MicrophoneRecorder : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool prepareToRecord() = 0;
    // Starts, or continues after pause(), appending to the same file; false when the microphone cannot be opened.
    virtual QCoro::Task<bool> record() = 0;
    // Returns once the microphone is closed: all it captured is handed to the file.
    virtual QCoro::Task<> pause() = 0;
    // Ends the recording and closes the file; throws when the file could not be completed.
    virtual QCoro::Task<> stop() = 0;
    // The same, waiting where it is called, for a program that is quitting or an owner that goes; a stop under
    // way is finished here too.
    virtual void finishNow() = 0;
    // The loudest sample since the previous reading, in dBFS (-160 for silence).
    virtual float takePeakPower() = 0;

signals:
    // Recording broke off (the device vanished).
    void encodeErrorOccurred(const QString& description);
    // The file cannot be written further; it keeps what was written before.
    void writeFailed(const QString& description);
};

// The microphone as the recorder asks for it.
class Microphone {
public:
    virtual ~Microphone() = default;
    virtual QCoro::Task<bool> requestAccess() = 0;
    // Throws MeetingError when the file cannot be made.
    virtual std::unique_ptr<MicrophoneRecorder> makeRecorder(const QString& path,
                                                             std::shared_ptr<const platform::RecordingClock> clock) = 0;
};

}  // namespace tavlo::meetings
