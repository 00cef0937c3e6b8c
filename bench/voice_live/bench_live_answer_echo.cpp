// The echo left over a whole spoken answer: a session with the real microphone and speaker
// (DuplexLiveAudio over a private PulseAudio, whose microphone hears exactly what the speaker
// plays) against a websocket script that sends a 12 s speech-like answer at once, as the
// realtime service does. What reaches the wire while the answer plays is the echo alone; it is
// read in 0.5 s windows from 2 s into the answer (the canceller's adaptation) to its last
// half second. Counters: "echo_dbfs", the answer's own level, which the microphone hears;
// "residual_dbfs_worst" and "residual_dbfs_median", the windows' level; "reduction_db_worst",
// the echo over the loudest window (the goal is at least 25 dB in every run: the model must
// not hear itself for any half second); "windows_over_goal" counts the windows that miss it;
// "goal_met" is 1 or 0. Run it beside `stress-ng --cpu 8`: a busy machine is where the
// speaker stalls. Without a sound server the program runs itself again under
// tests/support/with-pulseaudio, which provides a private one.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <vector>

#include "../GoalReport.h"
#include "../RegisteredBenchmarks.h"
#include "../RunUnderWrapper.h"
#include "../SoundServer.h"
#include "BenchConversation.h"
#include "core/Clock.h"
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

constexpr int kWireRate = 24000;
constexpr double kAnswerSeconds = 12.0;
constexpr double kAdaptedAfterSeconds = 2.0;
constexpr double kWindowSeconds = 0.5;
constexpr double kGoalReductionDb = 25.0;

// Speech-like audio: noise through a one-pole low-pass, so the canceller's filter has to
// learn the whole band, not one frequency.
QByteArray speechLike(double seconds, double amplitude = 0.3) {
    QByteArray pcm(int(seconds * kWireRate) * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<qint16*>(pcm.data());
    quint32 state = 12345;
    double smoothed = 0;
    for (int i = 0; i < int(seconds * kWireRate); ++i) {
        state = state * 1664525u + 1013904223u;
        smoothed = 0.6 * smoothed + 0.4 * (double(state) / 4294967296.0 * 2 - 1);
        out[i] = qint16(std::clamp(amplitude * 2 * smoothed, -1.0, 1.0) * 32767);
    }
    return pcm;
}

double dbfs(const qint16* samples, qsizetype count) {
    double sum = 0;
    for (qsizetype i = 0; i < count; ++i) sum += double(samples[i]) * samples[i];
    return 10 * std::log10(std::max(sum / double(std::max<qsizetype>(count, 1)), 1.0) / (32768.0 * 32768.0));
}

void waitUntil(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void BM_AnswerEcho(benchmark::State& state) {
    test::WebSocketScript script;
    bench::playTheService(script);
    QByteArray wire;  // what the microphone sent, all of it
    QObject::connect(&script, &test::WebSocketScript::textReceived, [&](const QString& text) {
        const QJsonObject event = QJsonDocument::fromJson(text.toUtf8()).object();
        if (event[u"type"].toString() == u"input_audio_buffer.append")
            wire += QByteArray::fromBase64(event[u"audio"].toString().toLatin1());
    });
    bench::BenchConversation conversation(script.url());
    ZiboLiveSession& session = conversation.session;
    const QByteArray answer = speechLike(kAnswerSeconds);
    std::vector<double> windows;
    for (auto _ : state) {
        session.start();
        waitUntil([&] { return session.phase() == ZiboLiveSession::Phase::listening; }, 10000);
        if (session.phase() != ZiboLiveSession::Phase::listening) {
            state.SkipWithError("the conversation did not become ready");
            return;
        }
        // The streams settle before the answer.
        waitUntil([] { return false; }, 500);
        const qsizetype answerFrom = wire.size() / 2;
        const int step = int(0.1 * kWireRate) * 2;
        for (int offset = 0; offset < answer.size(); offset += step)
            script.send(QJsonDocument(QJsonObject{{"type", "response.output_audio.delta"},
                                                  {"item_id", "answer_echo"},
                                                  {"delta", QString::fromLatin1(answer.mid(offset, step).toBase64())}})
                            .toJson(QJsonDocument::Compact));
        const qsizetype answerTo = answerFrom + qsizetype(kAnswerSeconds * kWireRate);
        waitUntil([&] { return wire.size() / 2 >= answerTo; }, int(kAnswerSeconds * 1000) + 10000);
        session.stop();
        const auto* samples = reinterpret_cast<const qint16*>(wire.constData());
        const qsizetype window = qsizetype(kWindowSeconds * kWireRate);
        for (qsizetype from = answerFrom + qsizetype(kAdaptedAfterSeconds * kWireRate);
             from + window <= std::min(answerTo, wire.size() / 2); from += window)
            windows.push_back(dbfs(samples + from, window));
    }
    if (windows.empty()) {
        state.SkipWithError("no audio came back while the answer played");
        return;
    }
    const double echo = dbfs(reinterpret_cast<const qint16*>(answer.constData()), answer.size() / 2);
    std::vector<double> sorted = windows;
    std::sort(sorted.begin(), sorted.end());
    const auto over =
        std::count_if(windows.begin(), windows.end(), [&](double level) { return echo - level < kGoalReductionDb; });
    state.counters["echo_dbfs"] = echo;
    state.counters["windows"] = double(windows.size());
    state.counters["residual_dbfs_median"] = sorted[sorted.size() / 2];
    state.counters["residual_dbfs_worst"] = sorted.back();
    state.counters["reduction_db_worst"] = echo - sorted.back();
    state.counters["windows_over_goal"] = double(over);
    state.counters["goal_met"] = over == 0 ? 1 : 0;
    bench::reportGoal("the echo's reduction in the worst half second of the answer", echo - sorted.back(),
                      bench::Bound::atLeast, kGoalReductionDb, "dB");
    std::string levels;
    for (const double level : windows) levels += std::to_string(int(std::lround(level))) + " ";
    state.SetLabel("window dBFS: " + levels);
}
BENCHMARK(BM_AnswerEcho)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return tavlo::bench::runLiveBenchmarks(argc, argv);
}
