// How much of the start of an application's new stream a meeting capture
// loses. The chosen application keeps one stream open, silent, as a call does,
// so the capture is already receiving; then, ten times, it plays a one-second
// tone through a new stream. The counter "lost_ms" is the median of the
// tone's start that never reached the capture, in milliseconds; "worst_lost_ms"
// the most. The goal is under 20 ms.
// Without a sound server the program runs itself again under
// tests/support/with-pulseaudio, which provides a private one.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "../GoalReport.h"
#include "../Median.h"
#include "../RegisteredBenchmarks.h"
#include "../RunUnderWrapper.h"
#include "../SoundServer.h"
#include "../WaitForTask.h"
#include "platform/linux/PulseApplicationAudio.h"
#include "support/BuildPaths.h"

namespace {

constexpr double kGoalLostMs = 20;
constexpr int kRate = 48000;
constexpr int kTones = 10;

// Where the sound of the current tone began and ended among the frames the capture handed over.
class Listener {
public:
    void take(const tavlo::platform::AudioBuffer& buffer) {
        const auto* samples = reinterpret_cast<const float*>(buffer.data.constData());
        std::lock_guard lock(mutex_);
        for (qint64 i = 0; i < buffer.frames(); ++i) {
            if (std::fabs(samples[i]) <= 0.01f) continue;
            if (first_ < 0) first_ = frames_ + i;
            last_ = frames_ + i;
        }
        frames_ += buffer.frames();
        arrived_.notify_all();
    }

    void forgetTone() {
        std::lock_guard lock(mutex_);
        first_ = last_ = -1;
    }

    qint64 frames() {
        std::lock_guard lock(mutex_);
        return frames_;
    }

    bool waitForFrames(qint64 count) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, std::chrono::seconds(15), [&] { return frames_ >= count; });
    }

    qint64 toneFrames() {
        std::lock_guard lock(mutex_);
        return first_ < 0 ? 0 : last_ - first_ + 1;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    qint64 frames_ = 0;
    qint64 first_ = -1;
    qint64 last_ = -1;
};

void BM_NewStreamStart(benchmark::State& state) {
    QTemporaryDir folder;
    const QString tone = folder.filePath("tone.wav");
    if (QProcess::execute("sox", {"-n", "-r", QString::number(kRate), "-c", "1", "-b", "16", tone, "synth", "1", "sine",
                                  "440", "vol", "0.5"}) != 0) {
        state.SkipWithError("sox could not make the tone");
        return;
    }
    for (auto _ : state) {
        // A stream of silence that stays open, and a new stream with the tone for each line read.
        QProcess application;
        application.start("sh", {"-c",
                                 "pacat --raw --format=s16le --rate=48000 --channels=1 < /dev/zero & "
                                 "while read tone; do paplay '" +
                                     tone + "'; echo played; done; kill $!"});
        application.waitForStarted();
        Listener listener;
        tavlo::platform::PulseApplicationAudioCapture capture;
        // Where the buffers lie on a recording's time is not timed here: a clock that never runs.
        auto stream =
            capture.makeStream(application.processId(), kRate, std::make_shared<tavlo::platform::RecordingClock>(),
                               [&](const tavlo::platform::AudioBuffer& b) { listener.take(b); });
        tavlo::bench::waitFor(stream->startCapture());
        std::vector<double> lostMs;
        // The silent stream's sound arriving shows the capture receives.
        bool heard = listener.waitForFrames(1);
        for (int round = 0; heard && round < kTones; ++round) {
            listener.forgetTone();
            application.write("tone\n");
            heard = application.waitForReadyRead(15000) && application.canReadLine();
            application.readLine();
            // The tone's end arrives within the next quarter of a second.
            heard = heard && listener.waitForFrames(listener.frames() + kRate / 2);
            lostMs.push_back(1000.0 * double(std::max<qint64>(0, kRate - listener.toneFrames())) / kRate);
        }
        tavlo::bench::waitFor(stream->stopCapture());
        application.closeWriteChannel();
        application.waitForFinished();
        if (!heard) {
            state.SkipWithError("the application's sound did not reach the capture");
            return;
        }
        const double median = tavlo::bench::median(lostMs);
        state.counters["lost_ms"] = median;
        state.counters["worst_lost_ms"] = *std::max_element(lostMs.begin(), lostMs.end());
        tavlo::bench::reportGoal("start of a new stream lost", median, tavlo::bench::Bound::under, kGoalLostMs, "ms");
    }
}
BENCHMARK(BM_NewStreamStart)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    tavlo::bench::runUnderWrapperUnless(tavlo::bench::soundServerReachable, tavlo::build_paths::kPulseWrapper,
                                        "TAVLO_BENCH_UNDER_PULSE", argc, argv);
    QCoreApplication application(argc, argv);
    return tavlo::bench::runRegisteredBenchmarks(argc, argv);
}
