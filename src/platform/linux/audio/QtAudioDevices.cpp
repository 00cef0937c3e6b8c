// The entry point of the module tavlo-audio-qt (platform/AudioDevices.h).
#include <QAudioSink>
#include <QAudioSource>
#include <QFile>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>
#include <memory>

#include "platform/AudioDevices.h"
#include "platform/linux/audio/GstClipPlayback.h"

namespace {

using namespace tavlo::platform;

// The default output, none when it is only the sound server's stand-in for a missing one: the "Dummy Output"
// ("auto_null") that WirePlumber makes the default on a computer without speakers, as PulseAudio's
// module-always-sink does, plays into nothing.
QAudioDevice usableOutput() {
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    return output.id() == "auto_null" ? QAudioDevice() : output;
}

QAudioFormat audioFormat(PcmFormat format) {
    QAudioFormat audio;
    audio.setSampleRate(format.sampleRate);
    audio.setChannelCount(format.channels);
    audio.setSampleFormat(QAudioFormat::Int16);
    return audio;
}

class QtPcmCapture : public PcmCapture {
public:
    QtPcmCapture(const QAudioDevice& input, const QAudioFormat& format, int bufferMicroseconds, PcmCaptureCalls calls)
        : source_(input, format), frameBytes_(format.bytesPerFrame()), calls_(std::move(calls)) {
        source_.setBufferSize(format.bytesForDuration(bufferMicroseconds));
        QObject::connect(&source_, &QAudioSource::stateChanged, &source_, [this](QAudio::State state) {
            if (state == QAudio::StoppedState && source_.error() != QAudio::NoError && calls_.failed) calls_.failed();
        });
    }
    ~QtPcmCapture() override {
        source_.disconnect(&source_);
        source_.stop();
    }

    bool start() override {
        if (source_.state() == QAudio::SuspendedState) {
            source_.resume();
            return source_.error() == QAudio::NoError;
        }
        device_ = source_.start();
        if (!device_) return false;
        QObject::connect(device_, &QIODevice::readyRead, &source_, [this] {
            if (calls_.readable) calls_.readable();
        });
        return source_.error() == QAudio::NoError;
    }
    void suspend() override {
        if (source_.state() == QAudio::ActiveState) source_.suspend();
    }
    void stop() override { source_.stop(); }
    QByteArray read() override {
        if (!device_) return {};
        QByteArray data = device_->readAll();
        data.truncate(data.size() / frameBytes_ * frameBytes_);
        return data;
    }

private:
    QAudioSource source_;
    const int frameBytes_;
    PcmCaptureCalls calls_;
    QPointer<QIODevice> device_;
};

class QtPcmPlayback : public PcmPlayback {
public:
    QtPcmPlayback(const QAudioDevice& output, const QAudioFormat& format) : sink_(output, format) {}
    ~QtPcmPlayback() override { sink_.stop(); }

    bool start(QIODevice* source) override {
        sink_.start(source);
        return sink_.error() == QAudio::NoError;
    }
    bool resume() override {
        sink_.resume();
        return sink_.error() == QAudio::NoError;
    }
    void suspend() override {
        if (sink_.state() == QAudio::ActiveState) sink_.suspend();
    }
    void stop() override { sink_.stop(); }
    State state() const override {
        switch (sink_.state()) {
            case QAudio::ActiveState:
                return State::playing;
            case QAudio::SuspendedState:
                return State::suspended;
            case QAudio::IdleState:
                return State::idle;
            case QAudio::StoppedState:
                break;
        }
        return State::stopped;
    }
    qint64 playedMicroseconds() const override { return sink_.processedUSecs(); }

private:
    QAudioSink sink_;
};

class QtShortSound : public ShortSound {
public:
    explicit QtShortSound(const QString& url) : url_(url) {}
    bool isPlaying() const override { return effect_ && effect_->isPlaying(); }
    bool play(double volume) override {
        // With no output an effect plays into nothing and reports no error.
        const QAudioDevice output = usableOutput();
        if (output.isNull()) return false;
        // An effect keeps the output it was first made ready for, even one since
        // taken away: each new output gets an effect of its own.
        if (!effect_ || effect_->audioDevice() != output) {
            effect_ = std::make_unique<QSoundEffect>(output);
            effect_->setSource(QUrl(url_));
        }
        effect_->setVolume(float(volume));
        effect_->play();
        return true;
    }

private:
    const QString url_;
    std::unique_ptr<QSoundEffect> effect_;
};

class QtAudioDevices : public AudioDevices {
public:
    bool hasInput() override { return !QMediaDevices::audioInputs().isEmpty(); }

    std::unique_ptr<PcmCapture> capture(PcmFormat format, int bufferMicroseconds, PcmCaptureCalls calls) override {
        const QAudioDevice input = QMediaDevices::defaultAudioInput();
        const QAudioFormat audio = audioFormat(format);
        if (input.isNull() || !input.isFormatSupported(audio)) return nullptr;
        return std::make_unique<QtPcmCapture>(input, audio, bufferMicroseconds, std::move(calls));
    }

    std::unique_ptr<PcmPlayback> playback(PcmFormat format) override {
        const QAudioDevice output = usableOutput();
        const QAudioFormat audio = audioFormat(format);
        if (output.isNull() || !output.isFormatSupported(audio)) return nullptr;
        return std::make_unique<QtPcmPlayback>(output, audio);
    }

    std::unique_ptr<ShortSound> shortSound(const QString& url) override { return std::make_unique<QtShortSound>(url); }

    std::unique_ptr<ClipPlayback> playClip(std::unique_ptr<QFile> file, std::function<void(bool)> ended) override {
        return startGstClipPlayback(std::move(file), std::move(ended));
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT AudioDevices* tavlo_audio_devices() {
    static QtAudioDevices devices;
    return &devices;
}
