// The whole process's cost of a live conversation's audio: a session with the
// real microphone and speaker (DuplexLiveAudio over PulseAudio) against a websocket script that
// plays the realtime service, for 30 s (TAVLO_BENCH_LIVE_SECONDS changes it),
// listening in silence or with answer audio streaming in real time.
// The script runs on a thread of its own ("live-script"), as a remote service would run
// elsewhere. Counters: "core_percent_app", the program's CPU time over the wall time in percent of
// one core, the script's thread left out (the goal is under 5 %), and "core_percent", the whole
// process's with the script; "wakeups_per_s_app" and "wakeups_per_s", the voluntary context
// switches a second of the same; and by thread the sound server client's (which runs the audio
// work), the socket's, the main thread's and the script's ("core_percent_<thread>",
// "wakeups_per_s_<thread>"). The peer, after it in the same run and for as long: the sound
// server's own clients carrying the same two streams and nothing else, parec recording the
// microphone (mono float, 48 kHz, 50 ms fragments) and pacat playing silence to the speaker (mono
// float, 24 kHz, 200 ms ahead); "peer_core_percent" is their CPU time over the wall time. A second benchmark, with
// clicks played into the speaker that the microphone hears, measures how long after a click was played its append
// reaches the script (on the main thread there, so each arrival is dated as it comes): "mic_to_send_median_ms" and
// "mic_to_send_p95_ms". Without a sound server the program runs itself again under tests/support/with-pulseaudio, which
// provides a private one.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QAudioSink>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMediaDevices>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../GoalReport.h"
#include "../RegisteredBenchmarks.h"
#include "../RunUnderWrapper.h"
#include "../SoundServer.h"
#include "BenchConversation.h"
#include "platform/linux/PulseDuplexAudio.h"
#include "platform/memory/MemoryApplicationProcesses.h"
#include "support/BuildPaths.h"
#include "support/WebSocketScript.h"
#include "voice/live/DuplexLiveAudio.h"
#include "voice/live/ZiboLiveSession.h"
#include "voice/live/trace/ZiboLiveTrace.h"
#include "voice_live/LiveFakes.h"

namespace {

using namespace tavlo;
using voice::live::ZiboLiveSession;

constexpr double kGoalCorePercent = 5;

// RUSAGE_SELF, or RUSAGE_CHILDREN for the children waited for so far.
double cpuSeconds(int who = RUSAGE_SELF) {
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct ThreadUse {
    qint64 wakeups = 0;  // voluntary context switches
    double cpuSeconds = 0;
};

// What each thread name used, summed over the threads of one name.
std::map<QString, ThreadUse> useByThread() {
    std::map<QString, ThreadUse> use;
    const double ticksPerSecond = double(sysconf(_SC_CLK_TCK));
    QDirIterator tasks(QStringLiteral("/proc/self/task"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (tasks.hasNext()) {
        const QString task = tasks.next();
        QFile name(task + QStringLiteral("/comm"));
        QFile status(task + QStringLiteral("/status"));
        QFile stat(task + QStringLiteral("/stat"));
        if (!name.open(QIODevice::ReadOnly) || !status.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly))
            continue;
        ThreadUse& thread = use[QString::fromUtf8(name.readAll().trimmed())];
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:")) thread.wakeups += line.mid(24).trimmed().toLongLong();
        // utime and stime are the 14th and 15th fields; the name before them may hold spaces.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 12)
            thread.cpuSeconds += double(fields[11].toLongLong() + fields[12].toLongLong()) / ticksPerSecond;
    }
    return use;
}

void waitUntil(const std::function<bool()>& condition) {
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Plays a 4 ms click every half second into the default speaker, which the
// test server's microphone hears, and dates each click on the steady clock
// by the sink's played position, read on its own pulls.
class ClickSpeaker : public QIODevice {
public:
    static constexpr int kRate = 48000;
    // A little over half a second, so the clicks fall at every place in a tap in turn: the median is
    // then over the tap's gathering, not one phase of it.
    static constexpr qint64 kInterval = kRate / 2 + 337;
    static constexpr qint64 kClickFrames = kRate / 250;

    ClickSpeaker() {
        open(QIODevice::ReadOnly);
        QAudioFormat format;
        format.setSampleRate(kRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        sink_ = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
        sink_->start(this);
    }
    ~ClickSpeaker() override { sink_->stop(); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 1 << 20; }

    // When the last click played before `time` was played, if any was.
    std::optional<double> clickBefore(double time) const {
        if (starts_.empty()) return std::nullopt;
        std::vector<double> starts = starts_;
        std::nth_element(starts.begin(), starts.begin() + qsizetype(starts.size() / 2), starts.end());
        const double start = starts[starts.size() / 2];
        const double clicks = std::floor((time - start) * kRate / double(kInterval));
        if (clicks < 1) return std::nullopt;
        return start + clicks * double(kInterval) / kRate;
    }

protected:
    qint64 readData(char* data, qint64 size) override {
        if (const qint64 played = sink_->processedUSecs(); played > 0)
            starts_.push_back(steadySeconds() - double(played) / 1e6);
        auto* out = reinterpret_cast<qint16*>(data);
        for (qint64 i = 0; i < size / 2; ++i, ++frame_) {
            const qint64 into = frame_ % kInterval;
            out[i] = frame_ >= kInterval && into < kClickFrames
                         ? qint16(0.8 * 32767 * std::sin(2 * M_PI * 2000.0 * double(into) / kRate))
                         : 0;
        }
        return size / 2 * 2;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 frame_ = 0;
    std::vector<double> starts_;  // the stream's start implied by each reading of its position
    std::unique_ptr<QAudioSink> sink_;
};

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

// The script on a thread of its own, where it also streams an answer in 100 ms deltas, one every
// 100 ms, while asked to: the speaker then plays all the time.
class ServiceThread {
public:
    ServiceThread() {
        thread_.setObjectName(QStringLiteral("live-script"));
        thread_.start();
        context_.moveToThread(&thread_);
        onThread([this] {
            script_ = std::make_unique<test::WebSocketScript>();
            bench::playTheService(*script_);
            answer_ = std::make_unique<QTimer>();
            QObject::connect(answer_.get(), &QTimer::timeout, [this] {
                script_->send(
                    QStringLiteral(R"({"type":"response.output_audio.delta","item_id":"answer_%1","delta":"%2"})")
                        .arg(++deltas_ / 600)
                        .arg(delta_));
            });
        });
    }
    ~ServiceThread() {
        onThread([this] {
            answer_.reset();
            script_.reset();
        });
        thread_.quit();
        thread_.wait();
    }

    QUrl url() {
        QUrl url;
        onThread([&] { url = script_->url(); });
        return url;
    }
    qsizetype receivedTexts() {
        qsizetype count = 0;
        onThread([&] { count = script_->receivedTexts().size(); });
        return count;
    }
    void answer(bool on) {
        onThread([&] { on ? answer_->start(100) : answer_->stop(); });
    }
    int deltas() {
        int count = 0;
        onThread([&] { count = deltas_; });
        return count;
    }

private:
    void onThread(const std::function<void()>& work) {
        QMetaObject::invokeMethod(&context_, work, Qt::BlockingQueuedConnection);
    }

    QThread thread_;
    QObject context_;
    std::unique_ptr<test::WebSocketScript> script_;
    std::unique_ptr<QTimer> answer_;
    int deltas_ = 0;
    const QString delta_ = QString::fromLatin1(QByteArray(4800, '\x08').toBase64());
};

// The peer's share of a core while it carries the microphone and the speaker streams for `seconds`;
// nothing when either client failed to start or ended early.
std::optional<double> peerCorePercent(int seconds) {
    const double childrenBefore = cpuSeconds(RUSAGE_CHILDREN);
    QElapsedTimer wall;
    wall.start();
    QProcess microphone;
    QProcess speaker;
    microphone.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    speaker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    microphone.start(QStringLiteral("parec"),
                     {"--raw", "--format=float32le", "--rate=48000", "--channels=1", "--latency-msec=50", "/dev/null"});
    speaker.start(QStringLiteral("pacat"),
                  {"--raw", "--format=float32le", "--rate=24000", "--channels=1", "--latency-msec=200", "/dev/zero"});
    const bool started = microphone.waitForStarted() && speaker.waitForStarted();
    if (started) {
        QEventLoop loop;
        QTimer::singleShot(std::chrono::seconds(seconds), &loop, &QEventLoop::quit);
        loop.exec();
    }
    const bool ranThrough = started && microphone.state() == QProcess::Running && speaker.state() == QProcess::Running;
    for (QProcess* client : {&microphone, &speaker}) {
        client->terminate();
        if (!client->waitForFinished(5000)) {
            client->kill();
            client->waitForFinished();
        }
    }
    if (!ranThrough) return std::nullopt;
    return 100.0 * (cpuSeconds(RUSAGE_CHILDREN) - childrenBefore) / (wall.nsecsElapsed() / 1e9);
}

int measuredSeconds() {
    const int asked = qEnvironmentVariableIntValue("TAVLO_BENCH_LIVE_SECONDS");
    return asked > 0 ? asked : 30;
}

bool startListening(ZiboLiveSession& session) {
    session.start();
    waitUntil([&] { return session.phase() == ZiboLiveSession::Phase::listening; });
    return session.phase() == ZiboLiveSession::Phase::listening;
}

void BM_LiveConversationAudio(benchmark::State& state) {
    const bool answering = state.range(0) != 0;
    const int seconds = measuredSeconds();
    ServiceThread service;
    bench::BenchConversation conversation(service.url());
    ZiboLiveSession& session = conversation.session;
    for (auto _ : state) {
        if (!startListening(session)) {
            state.SkipWithError("the conversation did not become ready");
            return;
        }
        if (answering) service.answer(true);
        // Let the streams settle before measuring.
        waitUntil([&] { return service.receivedTexts() > 40; });
        const double cpuBefore = cpuSeconds();
        const std::map<QString, ThreadUse> before = useByThread();
        QElapsedTimer wall;
        wall.start();
        QEventLoop loop;
        QTimer::singleShot(std::chrono::seconds(seconds), &loop, &QEventLoop::quit);
        loop.exec();
        const double elapsed = wall.nsecsElapsed() / 1e9;
        const double cpu = cpuSeconds() - cpuBefore;
        const std::map<QString, ThreadUse> after = useByThread();
        service.answer(false);
        session.stop();
        qint64 total = 0;
        ThreadUse script;
        for (const auto& [thread, use] : after) {
            const ThreadUse earlier = before.count(thread) ? before.at(thread) : ThreadUse();
            const ThreadUse grown{use.wakeups - earlier.wakeups, use.cpuSeconds - earlier.cpuSeconds};
            total += grown.wakeups;
            std::string named;
            for (const char* known : {"live-socket", "threaded-ml", "live-script"})
                if (thread == QLatin1String(known)) named = known;
            if (thread == QCoreApplication::applicationName().left(15)) named = "main";
            if (named == "live-script") script = grown;
            if (named.empty()) continue;
            state.counters["wakeups_per_s_" + named] = double(grown.wakeups) / elapsed;
            state.counters["core_percent_" + named] = 100.0 * grown.cpuSeconds / elapsed;
        }
        state.counters["core_percent"] = 100.0 * cpu / elapsed;
        const double appPercent = 100.0 * (cpu - script.cpuSeconds) / elapsed;
        state.counters["core_percent_app"] = appPercent;
        state.counters["wakeups_per_s"] = double(total) / elapsed;
        state.counters["wakeups_per_s_app"] = double(total - script.wakeups) / elapsed;
        state.counters["answer_deltas"] = service.deltas();
        const std::string what = std::string("the conversation's audio ") + (answering ? "answering" : "listening") +
                                 ", the program without the script";
        bench::reportGoal(what.c_str(), appPercent, bench::Bound::under, kGoalCorePercent, "% of a core");
        const std::optional<double> peer = peerCorePercent(seconds);
        if (!peer) {
            state.SkipWithError("the peer, parec and pacat carrying the same streams, did not run through");
            return;
        }
        state.counters["peer_core_percent"] = *peer;
        std::printf("peer parec and pacat carrying the microphone and the speaker: %.2f %% of a core; ratio %.2f\n",
                    *peer, appPercent / *peer);
        std::fflush(stdout);
    }
}
BENCHMARK(BM_LiveConversationAudio)
    ->ArgName("answering")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// Each click the microphone hears starts a loud run in the appends; the time from the click's
// playing to the append that carries it is the microphone's way to the wire: the sound
// server's capture, the tap's gathering, the echo canceller and the resampler, the socket.
void BM_MicrophoneToSend(benchmark::State& state) {
    const int seconds = measuredSeconds();
    test::WebSocketScript script;
    bench::playTheService(script);
    bench::BenchConversation conversation(script.url());
    std::vector<double> latencies;
    ClickSpeaker* speaker = nullptr;
    double lastLoud = -1;  // the wire's time of the last loud sample, in seconds of appended audio
    qint64 appended = 0;   // samples appended so far
    QObject::connect(&script, &test::WebSocketScript::textReceived, [&](const QString& text) {
        const double arrived = steadySeconds();
        const QJsonObject event = QJsonDocument::fromJson(text.toUtf8()).object();
        if (event[u"type"].toString() != u"input_audio_buffer.append") return;
        const QByteArray pcm = QByteArray::fromBase64(event[u"audio"].toString().toLatin1());
        const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
        for (qsizetype i = 0; i < pcm.size() / 2; ++i, ++appended) {
            if (std::abs(int(samples[i])) < 8000) continue;
            const double at = double(appended) / 24000;
            // A click's first loud sample, not the rest of it.
            if (speaker && at - lastLoud > 0.2) {
                if (const auto played = speaker->clickBefore(arrived)) latencies.push_back(1000 * (arrived - *played));
            }
            lastLoud = at;
        }
    });
    for (auto _ : state) {
        if (!startListening(conversation.session)) {
            state.SkipWithError("the conversation did not become ready");
            return;
        }
        ClickSpeaker clicks;
        speaker = &clicks;
        QEventLoop loop;
        QTimer::singleShot(std::chrono::seconds(seconds), &loop, &QEventLoop::quit);
        loop.exec();
        speaker = nullptr;
        conversation.session.stop();
    }
    state.counters["clicks_heard"] = double(latencies.size());
    state.counters["mic_to_send_median_ms"] = percentile(latencies, 0.5);
    state.counters["mic_to_send_p95_ms"] = percentile(latencies, 0.95);
}
BENCHMARK(BM_MicrophoneToSend)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return tavlo::bench::runLiveBenchmarks(argc, argv);
}
