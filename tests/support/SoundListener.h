#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>
#include <algorithm>
#include <cmath>
#include <memory>

namespace tavlo::test {

// Hears what is played through a sound server's input (a sink's monitor, or
// the with-pulseaudio wrapper's "nullmic", the default input) and keeps the
// loudest sample. Header only: its programs link Qt Multimedia themselves.
class SoundListener {
public:
    explicit SoundListener(const QAudioDevice& input = QMediaDevices::defaultAudioInput()) {
        QAudioFormat format;
        format.setSampleRate(48000);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        source_ = std::make_unique<QAudioSource>(input, format);
        QIODevice* stream = source_->start();
        QObject::connect(stream, &QIODevice::readyRead, stream, [this, stream] {
            const QByteArray bytes = stream->readAll();
            const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
            for (qsizetype i = 0; i < bytes.size() / 2; ++i)
                loudest_ = std::max(loudest_, std::abs(samples[i]) / 32768.0f);
        });
    }
    ~SoundListener() { source_->stop(); }
    SoundListener(const SoundListener&) = delete;
    SoundListener& operator=(const SoundListener&) = delete;

    // From 0 to 1.
    float loudest() const { return loudest_; }

private:
    std::unique_ptr<QAudioSource> source_;
    float loudest_ = 0;
};

}  // namespace tavlo::test
