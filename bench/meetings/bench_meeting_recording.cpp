// CPU of a meeting recording: one application's sound through a PulseAudio
// monitor stream into the AAC sink, and the microphone through QAudioSource
// into its own file, for 60 s (TAVLO_BENCH_RECORD_SECONDS changes it). The
// counter "core_percent" is the process's CPU time over the wall time, in
// percent of one core. The goal is under 5 %.
// The peer, after it in the same run: ffmpeg recording the default sink's
// monitor and the microphone, as mono streams at the same rates, into two AAC
// files for as long; its CPU time is its own as a waited child.
// Without a sound server the program runs itself again under
// tests/support/with-pulseaudio, which provides a private one.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <optional>

#include "../GoalReport.h"
#include "../RegisteredBenchmarks.h"
#include "../RunUnderWrapper.h"
#include "../SoundServer.h"
#include "../WaitForTask.h"
#include "app/PulseMicrophone.h"
#include "core/Clock.h"
#include "meetings/MeetingAudioSink.h"
#include "platform/linux/PosixFileSync.h"
#include "platform/linux/PulseApplicationAudio.h"
#include "support/BuildPaths.h"

namespace {

constexpr double kGoalCorePercent = 5;

// RUSAGE_SELF, or RUSAGE_CHILDREN for the children waited for so far.
double cpuSeconds(int who = RUSAGE_SELF) {
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The peer's share of a core while it records the application's sound and the microphone for `seconds`;
// nothing when ffmpeg failed.
std::optional<double> peerCorePercent(const QTemporaryDir& folder, int seconds) {
    const double childrenBefore = cpuSeconds(RUSAGE_CHILDREN);
    QElapsedTimer wall;
    wall.start();
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString duration = QString::number(seconds);
    ffmpeg.start("ffmpeg", {"-nostdin",
                            "-loglevel",
                            "error",
                            "-y",
                            "-f",
                            "pulse",
                            "-sample_rate",
                            "48000",
                            "-channels",
                            "1",
                            "-i",
                            "@DEFAULT_MONITOR@",
                            "-f",
                            "pulse",
                            "-sample_rate",
                            QString::number(tavlo::app::PulseMicrophone::kSampleRate),
                            "-channels",
                            "1",
                            "-i",
                            "@DEFAULT_SOURCE@",
                            "-map",
                            "0",
                            "-c:a",
                            "aac",
                            "-t",
                            duration,
                            folder.filePath("peer-application.m4a"),
                            "-map",
                            "1",
                            "-c:a",
                            "aac",
                            "-t",
                            duration,
                            folder.filePath("peer-microphone.m4a")});
    if (!ffmpeg.waitForFinished((seconds + 30) * 1000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0) {
        return std::nullopt;
    }
    return 100.0 * (cpuSeconds(RUSAGE_CHILDREN) - childrenBefore) / (wall.nsecsElapsed() / 1e9);
}

void BM_RecordApplicationAndMicrophone(benchmark::State& state) {
    const int seconds = qEnvironmentVariableIntValue("TAVLO_BENCH_RECORD_SECONDS") > 0
                            ? qEnvironmentVariableIntValue("TAVLO_BENCH_RECORD_SECONDS")
                            : 60;
    QTemporaryDir folder;
    const QString tone = folder.filePath("tone.wav");
    if (QProcess::execute("sox", {"-n", "-r", "48000", "-c", "1", "-b", "16", tone, "synth",
                                  QString::number(2 * seconds + 10), "sine", "440", "vol", "0.4"}) != 0) {
        state.SkipWithError("sox could not make the tone");
        return;
    }
    for (auto _ : state) {
        QProcess player;
        player.start("paplay", {tone});
        player.waitForStarted();
        std::atomic<qint64> frames{0};
        tavlo::meetings::MeetingAudioSink sink(folder.filePath("meeting.m4a"),
                                               tavlo::platform::PosixFileSync::shared());
        // As in the program: both captures place their sound on the recording's time, which runs from their start.
        const auto clock = std::make_shared<tavlo::platform::RecordingClock>();
        tavlo::platform::PulseApplicationAudioCapture capture;
        auto stream = capture.makeStream(player.processId(), 48000, clock, [&](const tavlo::platform::AudioBuffer& b) {
            frames += b.frames();
            sink.append(b);
        });
        tavlo::app::PulseMicrophone microphone{tavlo::platform::PosixFileSync::shared()};
        auto recorder = microphone.makeRecorder(folder.filePath("microphone.m4a"), clock);
        clock->run(tavlo::platform::RecordingClock::now());
        tavlo::bench::waitFor(stream->startCapture());
        if (!recorder->prepareToRecord() || !QCoro::waitFor(recorder->record())) {
            state.SkipWithError("no microphone");
            return;
        }
        const double cpuBefore = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        // As in the program: the event loop idles, and the meter is read once a second.
        QEventLoop loop;
        tavlo::core::TimerHandle meter =
            tavlo::core::systemScheduler().repeating(std::chrono::seconds(1), [&] { recorder->takePeakPower(); });
        tavlo::core::systemScheduler().singleShot(std::chrono::seconds(seconds), [&] { loop.quit(); });
        loop.exec();
        meter.cancel();
        const double cpu = cpuSeconds() - cpuBefore;
        const double elapsed = wall.nsecsElapsed() / 1e9;
        tavlo::bench::waitFor(recorder->stop());
        tavlo::bench::waitFor(stream->stopCapture());
        tavlo::bench::waitFor(sink.finish());
        const double corePercent = 100.0 * cpu / elapsed;
        const std::optional<double> peer = peerCorePercent(folder, seconds);
        player.kill();
        player.waitForFinished();
        state.counters["core_percent"] = corePercent;
        state.counters["captured_seconds"] = double(frames.load()) / 48000.0;
        tavlo::bench::reportGoal("recording the application and the microphone", corePercent,
                                 tavlo::bench::Bound::under, kGoalCorePercent, "% of a core");
        if (!peer) {
            state.SkipWithError("the peer, ffmpeg recording the same streams, failed");
            return;
        }
        state.counters["peer_core_percent"] = *peer;
        std::printf(
            "peer ffmpeg recording the sink's monitor and the microphone to AAC: %.2f %% of a core; "
            "ratio %.2f\n",
            *peer, corePercent / *peer);
        std::fflush(stdout);
    }
}
BENCHMARK(BM_RecordApplicationAndMicrophone)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    tavlo::bench::runUnderWrapperUnless(tavlo::bench::soundServerReachable, tavlo::build_paths::kPulseWrapper,
                                        "TAVLO_BENCH_UNDER_PULSE", argc, argv);
    QCoreApplication application(argc, argv);
    return tavlo::bench::runRegisteredBenchmarks(argc, argv);
}
