#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace tavlo::voice {

// The input level since the previous reading, in dBFS (-160 for silence).
struct SpeechMeter {
    float averagePower = -160.0f;
    float peakPower = -160.0f;
};

// Records the microphone into one AAC file.
class SpeechRecorder : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Prepares the input and the file and starts recording.
    virtual bool start() = 0;
    // Seconds recorded so far.
    virtual double currentTime() const = 0;
    virtual SpeechMeter takeMeter() = 0;
    // Ends the recording and completes the file.
    virtual void stop() = 0;

signals:
    // The file could not be written; the recording is lost.
    void encodeErrorOccurred();
};

class SpeechRecorders {
public:
    virtual ~SpeechRecorders() = default;
    virtual std::unique_ptr<SpeechRecorder> make(const QString& path) = 0;
};

}  // namespace tavlo::voice
