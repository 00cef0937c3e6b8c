// Encoding speed of the meeting audio sink: one minute of 48 kHz mono sound
// in 1024-frame buffers, written as AAC and closed. The counter "realtime"
// is how many seconds of audio one second of wall time encodes.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

#include "../RegisteredBenchmarks.h"
#include "meetings/MeetingAudioSink.h"
#include "platform/linux/PosixFileSync.h"

namespace {

constexpr int kFramesPerBuffer = 1024;
constexpr int kSeconds = 60;

tavlo::platform::AudioBuffer toneBuffer(int index) {
    std::vector<float> samples(kFramesPerBuffer);
    for (int i = 0; i < kFramesPerBuffer; ++i) {
        const double t = double(index * kFramesPerBuffer + i) / 48000.0;
        samples[i] = float(0.3 * std::sin(2 * M_PI * 440 * t) + 0.05 * std::sin(2 * M_PI * 3100 * t));
    }
    tavlo::platform::AudioBuffer buffer;
    buffer.data = QByteArray(reinterpret_cast<const char*>(samples.data()), kFramesPerBuffer * 4);
    return buffer;
}

bool finishNow(tavlo::meetings::MeetingAudioSink& sink) {
    bool done = false;
    bool answer = false;
    [](tavlo::meetings::MeetingAudioSink& s, bool& d, bool& a) -> QCoro::Task<> {
        a = co_await s.finish();
        d = true;
    }(sink, done, answer);
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return answer;
}

void BM_SinkEncodesOneMinute(benchmark::State& state) {
    const int buffers = kSeconds * 48000 / kFramesPerBuffer;
    std::vector<tavlo::platform::AudioBuffer> audio;
    for (int i = 0; i < buffers; ++i) audio.push_back(toneBuffer(i));
    QTemporaryDir folder;
    double wall = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        tavlo::meetings::MeetingAudioSink sink(folder.filePath("bench.m4a"), tavlo::platform::PosixFileSync::shared(),
                                               48000, qint64(48000) * 3600);
        for (const auto& buffer : audio) sink.append(buffer);
        if (!finishNow(sink)) state.SkipWithError("the sink wrote no sound");
        wall += timer.nsecsElapsed() / 1e9;
    }
    state.counters["realtime"] = double(kSeconds) * double(state.iterations()) / wall;
}
BENCHMARK(BM_SinkEncodesOneMinute)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return tavlo::bench::runRegisteredBenchmarks(argc, argv);
}
