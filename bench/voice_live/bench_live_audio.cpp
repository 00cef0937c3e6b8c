// The live conversation's microphone path: echo cancellation in 10 ms frames
// and resampling to 24 kHz, as the audio thread runs it, on one second of
// speech-like audio at 48 kHz while an answer plays.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QRandomGenerator>
#include <cmath>
#include <vector>

#include "voice/live/MicrophonePath.h"
#include "voice/live/PlayedTimeline.h"

namespace {

using tavlo::voice::live::LiveAudio;
using tavlo::voice::live::MicrophonePath;
using tavlo::voice::live::PlayedTimeline;

constexpr int kRate = 48000;

std::vector<float> speechLike(int count, quint32 seed) {
    QRandomGenerator random(seed);
    std::vector<float> samples(static_cast<size_t>(count));
    double smoothed = 0;
    for (float& sample : samples) {
        smoothed = 0.6 * smoothed + 0.4 * (random.generateDouble() * 2 - 1);
        sample = float(0.5 * smoothed);
    }
    return samples;
}

// CPU time of one second of speech through the path, with the canceller on or off.
void microphonePathPerSecond(benchmark::State& state) {
    const bool voiceProcessing = state.range(0) != 0;
    PlayedTimeline played(MicrophonePath::kWireRate);
    const std::vector<float> answer = speechLike(MicrophonePath::kWireRate, 1);
    const std::vector<float> microphone = speechLike(kRate, 2);
    qint64 sent = 0;
    MicrophonePath path(kRate, voiceProcessing, played, [&](const QByteArray& pcm16, float) { sent += pcm16.size(); });
    double now = 1000;
    double recorded = 0;  // the capture position the sound server reports
    for (auto _ : state) {
        played.played(answer.data(), qsizetype(answer.size()), std::llround((now + 1) * MicrophonePath::kWireRate));
        // As the sound server delivers it: 20 ms readings.
        for (int offset = 0; offset < kRate; offset += kRate / 50) {
            now += 0.02;
            recorded += 0.02;
            path.read(microphone.data() + offset, kRate / 50, now, recorded);
        }
    }
    // Each iteration is one second of speech: CPU seconds per iteration × 100.
    state.counters["core_percent"] =
        benchmark::Counter(double(state.iterations()) / 100, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(sent);
}
BENCHMARK(microphonePathPerSecond)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Microphone to wire: how long after it was recorded a sample leaves for the
// socket. A tap holds 2,400 device frames (50 ms at 48 kHz), the echo
// canceller's band filters and the resampler hold back their delay (an
// impulse's place in the output), and the tap's processing adds its own time.
void microphoneToWireLatency(benchmark::State& state) {
    PlayedTimeline played(MicrophonePath::kWireRate);
    std::vector<float> silence(static_cast<size_t>(kRate), 0.0f);
    std::vector<float> impulse(static_cast<size_t>(kRate / 100), 0.0f);
    impulse[0] = 0.9f;
    double delayMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QByteArray out;
        MicrophonePath path(kRate, true, played, [&](const QByteArray& pcm16, float) { out += pcm16; });
        path.read(silence.data(), kRate / 2, 10, 0.5);  // the canceller and the resampler settle
        const qsizetype before = out.size() / 2;
        state.ResumeTiming();
        path.read(impulse.data(), qsizetype(impulse.size()), 10.51, 0.51);
        path.read(silence.data(), kRate / 2, 11.01, 1.01);
        state.PauseTiming();
        const auto* samples = reinterpret_cast<const qint16*>(out.constData());
        qsizetype peak = before;
        for (qsizetype i = before; i < out.size() / 2; ++i)
            if (std::abs(samples[i]) > std::abs(samples[peak])) peak = i;
        delayMs = double(peak - before) * 1000.0 / MicrophonePath::kWireRate;
        state.ResumeTiming();
    }
    state.counters["path_delay_ms"] = delayMs;
    state.counters["tap_ms"] = MicrophonePath::kTapFrames * 1000.0 / kRate;
}
BENCHMARK(microphoneToWireLatency)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
