#pragma once

#include <QByteArray>
#include <QtEndian>
#include <chrono>
#include <cmath>

namespace tavlo::test {

// A mono 16-bit PCM WAV file of a sine tone, as the maker's speech endpoint
// might answer: a clip any audio player decodes from memory.
inline QByteArray wavClip(std::chrono::milliseconds length, double frequency = 440.0, int sampleRate = 48000) {
    const qint32 samples = static_cast<qint32>(sampleRate * length.count() / 1000);
    QByteArray data(samples * 2, Qt::Uninitialized);
    for (qint32 i = 0; i < samples; ++i) {
        const auto value = static_cast<qint16>(8000 * std::sin(2 * M_PI * frequency * i / sampleRate));
        qToLittleEndian(value, data.data() + 2 * i);
    }
    QByteArray wav;
    const auto append32 = [&](quint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        wav.append(bytes, 4);
    };
    const auto append16 = [&](quint16 value) {
        char bytes[2];
        qToLittleEndian(value, bytes);
        wav.append(bytes, 2);
    };
    wav.append("RIFF");
    append32(36 + data.size());
    wav.append("WAVEfmt ");
    append32(16);
    append16(1);  // PCM
    append16(1);  // mono
    append32(sampleRate);
    append32(sampleRate * 2);
    append16(2);
    append16(16);
    wav.append("data");
    append32(data.size());
    return wav + data;
}

}  // namespace tavlo::test
