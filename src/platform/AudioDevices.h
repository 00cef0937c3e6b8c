#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class QFile;
class QIODevice;

namespace tavlo::platform {

// 16-bit samples at a rate and a number of channels.
struct PcmFormat {
    int sampleRate = 0;
    int channels = 1;
};

// Samples read from the default input as they arrive.
class PcmCapture {
public:
    virtual ~PcmCapture() = default;
    // Starts reading, or goes on after suspend(); false when the device refuses.
    virtual bool start() = 0;
    virtual void suspend() = 0;
    virtual void stop() = 0;
    // The whole frames that arrived since the last read.
    virtual QByteArray read() = 0;
};

struct PcmCaptureCalls {
    std::function<void()> readable;  // samples wait to be read
    std::function<void()> failed;    // the device stopped on an error
};

// Samples played on the default output from a device the caller keeps open.
class PcmPlayback {
public:
    enum class State { stopped, playing, suspended, idle };

    virtual ~PcmPlayback() = default;
    // Plays `source` from where it stands; false when the output refuses.
    virtual bool start(QIODevice* source) = 0;
    virtual bool resume() = 0;
    virtual void suspend() = 0;
    virtual void stop() = 0;
    virtual State state() const = 0;
    // Microseconds played since the last start.
    virtual qint64 playedMicroseconds() const = 0;
};

// A short sound file, ready to be played again and again.
class ShortSound {
public:
    virtual ~ShortSound() = default;
    virtual bool isPlaying() const = 0;
    // `volume` from 0 to 1. False when there is no output to play it on.
    virtual bool play(double volume) = 0;
};

// One encoded clip playing; destroying it stops it.
class ClipPlayback {
public:
    virtual ~ClipPlayback() = default;
};

// The sound card through Qt Multimedia, which the module tavlo-audio-qt
// offers, so that Qt Multimedia and the sound server's libraries load the
// first time something records or plays, not at every start. Main thread.
class AudioDevices {
public:
    static inline const QString moduleName = QStringLiteral("tavlo-audio-qt");

    virtual ~AudioDevices() = default;
    virtual bool hasInput() = 0;
    // None when there is no default input or it cannot record `format`.
    virtual std::unique_ptr<PcmCapture> capture(PcmFormat format, int bufferMicroseconds, PcmCaptureCalls calls) = 0;
    // None when there is no default output or it cannot play `format`.
    virtual std::unique_ptr<PcmPlayback> playback(PcmFormat format) = 0;
    // The sound file at `url` (a "qrc:" resource or a file).
    virtual std::unique_ptr<ShortSound> shortSound(const QString& url) = 0;
    // Plays the clip in `file`, which the playback keeps until it is destroyed;
    // `ended` says once whether the clip played to its end or could not be
    // decoded or played. None when no player could start.
    virtual std::unique_ptr<ClipPlayback> playClip(std::unique_ptr<QFile> file, std::function<void(bool)> ended) = 0;
};

// The module's devices, loaded on the first call; null when the module cannot
// be loaded (the reason is logged).
AudioDevices* loadedAudioDevices();

}  // namespace tavlo::platform
