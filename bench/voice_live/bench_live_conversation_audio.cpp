// The whole process's cost of a live conversation's audio: a session with the
// real microphone and speaker (QtLiveAudio) against a websocket script that
// plays the realtime service, for 30 s (TAVLO_BENCH_LIVE_SECONDS changes it),
// listening in silence or with answer audio streaming in real time.
// Counters: "core_percent", the process's CPU time over the wall time in
// percent of one core (the goal is under 5 %), and "wakeups_per_s", the
// process's voluntary context switches a second, with the share of the audio
// thread, the socket's thread, the sound server client's thread and the main
// thread (which also runs the script here). Without a sound server the program
// runs itself again under tests/support/with-pulseaudio, which provides a
// private one.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <map>

#include "../RegisteredBenchmarks.h"
#include "../RunUnderWrapper.h"
#include "../SoundServer.h"
#include "platform/memory/MemoryApplicationProcesses.h"
#include "support/WebSocketScript.h"
#include "voice/live/QtLiveAudio.h"
#include "voice/live/ZiboLiveSession.h"
#include "voice/live/trace/ZiboLiveTrace.h"
#include "voice_live/LiveFakes.h"

namespace {

using namespace tavlo;
using voice::live::ZiboLiveSession;

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Voluntary context switches by thread name, summed over threads of one name.
std::map<QString, qint64> wakeupsByThread() {
    std::map<QString, qint64> wakeups;
    QDirIterator tasks(QStringLiteral("/proc/self/task"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (tasks.hasNext()) {
        const QString task = tasks.next();
        QFile name(task + QStringLiteral("/comm"));
        QFile status(task + QStringLiteral("/status"));
        if (!name.open(QIODevice::ReadOnly) || !status.open(QIODevice::ReadOnly)) continue;
        const QString thread = QString::fromUtf8(name.readAll().trimmed());
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:")) wakeups[thread] += line.mid(24).trimmed().toLongLong();
    }
    return wakeups;
}

void waitUntil(const std::function<bool()>& condition) {
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void BM_LiveConversationAudio(benchmark::State& state) {
    const bool answering = state.range(0) != 0;
    const int seconds = qEnvironmentVariableIntValue("TAVLO_BENCH_LIVE_SECONDS") > 0
                            ? qEnvironmentVariableIntValue("TAVLO_BENCH_LIVE_SECONDS")
                            : 30;
    test::WebSocketScript script;
    // The configuration sent at connect, the one update that sets noise reduction, makes the conversation ready.
    script.replyToText(QRegularExpression(QStringLiteral("noise_reduction")),
                       {R"({"type":"session.created","session":{}})", R"({"type":"session.updated"})"});
    test::FakeLiveNeighbours neighbours;
    test::FakeLiveTools tools;
    platform::MemoryApplicationProcesses applications;
    voice::live::ZiboLiveTrace trace({false, QString(), core::systemClock()});
    server::ServerRequest request = [](QString path, QString, std::optional<QJsonObject>) -> QCoro::Task<QByteArray> {
        if (path.endsWith(u"/start")) co_return R"({"secret":"ek_bench","model":"gpt-rt","sessionId":"bench"})";
        co_return "{}";
    };
    ZiboLiveSession session({core::systemClock(), core::systemScheduler(), request, script.url(), neighbours,
                             voice::live::QtLiveAudio::shared(), trace, tools, applications});
    // An answer in 100 ms deltas, one every 100 ms: the speaker plays all the time.
    const QString delta = QString::fromLatin1(QByteArray(4800, '\x08').toBase64());
    QTimer answer;
    int deltas = 0;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        script.send(QStringLiteral(R"({"type":"response.output_audio.delta","item_id":"answer_%1","delta":"%2"})")
                        .arg(++deltas / 600)
                        .arg(delta));
    });
    for (auto _ : state) {
        session.start();
        waitUntil([&] { return session.phase() == ZiboLiveSession::Phase::listening; });
        if (session.phase() != ZiboLiveSession::Phase::listening) {
            state.SkipWithError("the conversation did not become ready");
            return;
        }
        if (answering) answer.start(100);
        // Let the streams settle before measuring.
        waitUntil([&] { return script.receivedTexts().size() > 40; });
        const double cpuBefore = cpuSeconds();
        const std::map<QString, qint64> wakeupsBefore = wakeupsByThread();
        QElapsedTimer wall;
        wall.start();
        QEventLoop loop;
        QTimer::singleShot(std::chrono::seconds(seconds), &loop, &QEventLoop::quit);
        loop.exec();
        const double elapsed = wall.nsecsElapsed() / 1e9;
        const double cpu = cpuSeconds() - cpuBefore;
        const std::map<QString, qint64> wakeupsAfter = wakeupsByThread();
        answer.stop();
        session.stop();
        qint64 total = 0;
        for (const auto& [thread, count] : wakeupsAfter) {
            const qint64 grown = count - (wakeupsBefore.count(thread) ? wakeupsBefore.at(thread) : 0);
            total += grown;
            for (const char* named : {"live-audio", "live-socket", "threaded-ml"})
                if (thread == QLatin1String(named))
                    state.counters[std::string("wakeups_per_s_") + named] = double(grown) / elapsed;
            if (thread == QCoreApplication::applicationName().left(15))
                state.counters["wakeups_per_s_main"] = double(grown) / elapsed;
        }
        state.counters["core_percent"] = 100.0 * cpu / elapsed;
        state.counters["wakeups_per_s"] = double(total) / elapsed;
        state.counters["answer_deltas"] = deltas;
    }
}
BENCHMARK(BM_LiveConversationAudio)
    ->ArgName("answering")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    tavlo::bench::runUnderWrapperUnless(tavlo::bench::soundServerReachable, TAVLO_PULSE_WRAPPER,
                                        "TAVLO_BENCH_UNDER_PULSE", argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return tavlo::bench::runRegisteredBenchmarks(argc, argv);
}
