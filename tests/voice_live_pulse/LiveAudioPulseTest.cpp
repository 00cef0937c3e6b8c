#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "platform/linux/PulseDuplexAudio.h"
#include "support/AudioClips.h"
#include "voice/live/DuplexLiveAudio.h"
#include "voice_live/LiveSessionFixture.h"

namespace tavlo::voice::live {
namespace {

using namespace std::chrono_literals;

// The sound server's socket lives in the wrapper's runtime folder, which the
// private environment of the server fixture would hide.
const QByteArray pulseRuntime = qgetenv("XDG_RUNTIME_DIR");

QVector<qint16> samplesOf(const QByteArray& pcm16) {
    QVector<qint16> samples(pcm16.size() / 2);
    if (samples.isEmpty()) return samples;
    std::memcpy(samples.data(), pcm16.constData(), size_t(samples.size()) * 2);
    return samples;
}

double rms(const QVector<qint16>& samples) {
    double sum = 0;
    for (qint16 s : samples) sum += double(s) * s;
    return samples.isEmpty() ? 0 : std::sqrt(sum / samples.size()) / 32768.0;
}

// The 10 ms windows (at 24 kHz) louder than a whisper.
QVector<qint16> loudPart(const QVector<qint16>& all, double threshold = 0.05) {
    QVector<qint16> loud;
    for (qsizetype start = 0; start + 240 <= all.size(); start += 240)
        if (rms(all.mid(start, 240)) > threshold) loud += all.mid(start, 240);
    return loud;
}

int zeroCrossings(const QVector<qint16>& samples, qsizetype from, qsizetype to) {
    int crossings = 0;
    for (qsizetype i = from + 1; i < to; ++i)
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    return crossings;
}

// The pitch by zero crossings, counted inside the loud stretches (runs of 10 ms windows at
// 24 kHz louder than a whisper) away from their first and last window. A tone whose feeder a
// loaded machine starves comes in pieces: each piece resumes at another phase, and crossings
// counted across a cut, or over the dither of a window half silent, would move the pitch.
double loudPitch(const QVector<qint16>& all, int rate, double threshold = 0.05) {
    const qsizetype window = 240;
    int crossings = 0;
    qsizetype counted = 0;
    qsizetype runStart = -1;
    auto endRun = [&](qsizetype runEnd) {
        if (runStart >= 0 && runEnd - runStart >= 3 * window) {
            crossings += zeroCrossings(all, runStart + window, runEnd - window);
            counted += runEnd - runStart - 2 * window;
        }
        runStart = -1;
    };
    qsizetype start = 0;
    for (; start + window <= all.size(); start += window) {
        if (rms(all.mid(start, window)) > threshold) {
            if (runStart < 0) runStart = start;
        } else {
            endRun(start);
        }
    }
    endRun(start);
    return counted == 0 ? 0 : crossings / 2.0 / (double(counted) / rate);
}

QByteArray tone(double frequency, double seconds, double amplitude = 0.5, int rate = 24000) {
    QByteArray pcm(int(seconds * rate) * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<qint16*>(pcm.data());
    for (int i = 0; i < int(seconds * rate); ++i)
        out[i] = qint16(amplitude * 32767 * std::sin(2 * M_PI * frequency * i / rate));
    return pcm;
}

// Speech-like audio: noise through a one-pole low-pass, which a pure tone would not
// exercise (the canceller's filter would only have to learn one frequency).
QByteArray speechLike(double seconds, double amplitude = 0.3, int rate = 24000) {
    QByteArray pcm(int(seconds * rate) * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<qint16*>(pcm.data());
    quint32 state = 12345;
    double smoothed = 0;
    for (int i = 0; i < int(seconds * rate); ++i) {
        state = state * 1664525u + 1013904223u;
        smoothed = 0.6 * smoothed + 0.4 * (double(state) / 4294967296.0 * 2 - 1);
        out[i] = qint16(std::clamp(amplitude * 2 * smoothed, -1.0, 1.0) * 32767);
    }
    return pcm;
}

// The real audio as a headset would show it: the session takes the path
// without voice processing, the microphone left open while the answer plays.
class HeadsetAudio : public LiveAudio {
public:
    explicit HeadsetAudio(LiveAudio& audio) : audio_(audio) {}
    QString inputDeviceName() const override { return QStringLiteral("Headset"); }
    Started start(bool voiceProcessing, Tap tap) override { return audio_.start(voiceProcessing, std::move(tap)); }
    void stop() override { audio_.stop(); }

private:
    LiveAudio& audio_;
};

// A tone played into the null sink by a player of its own, so the microphone hears it. The player holds
// two seconds of it at the server, so a loaded machine that wakes it late breaks nothing. Each sound server
// has it (PipeWire's PulseAudio server has no module-sine).
class PlayedTone {
public:
    explicit PlayedTone(int frequency) {
        QFile file(folder_.filePath(QStringLiteral("tone.wav")));
        if (!file.open(QIODevice::WriteOnly) || file.write(test::wavClip(std::chrono::minutes(2), frequency)) < 0)
            return;
        file.close();
        player_.start("paplay", {"--latency-msec=2000", "-d", "nullsink", file.fileName()});
        playing_ = player_.waitForStarted() && QTest::qWaitFor([] { return playingStreams() > 0; }, 20'000);
    }
    ~PlayedTone() {
        player_.kill();
        player_.waitForFinished();
    }
    bool playing() const { return playing_; }

private:
    static int playingStreams() {
        QProcess pactl;
        pactl.start("pactl", {"list", "short", "sink-inputs"});
        if (!pactl.waitForFinished()) return 0;
        return int(pactl.readAllStandardOutput().count('\n'));
    }

    QTemporaryDir folder_;
    QProcess player_;
    bool playing_ = false;
};

// Records the null sink's monitor at 24 kHz in another program, which keeps
// recording while this process's main thread is blocked.
class MonitorRecorder {
public:
    MonitorRecorder() {
        process_.start(
            "parec", {"-d", "nullsink.monitor", "--format=s16le", "--rate=24000", "--channels=1", "--latency-msec=10"});
        process_.waitForStarted();
    }
    ~MonitorRecorder() {
        process_.kill();
        process_.waitForFinished();
    }
    QVector<qint16> samples() {
        recorded_ += process_.readAllStandardOutput();
        // All read was recorded before now, one sample each 1/24,000 s: the read that came soonest after its
        // sound tells best when the first sample was.
        firstRecordedAt_ = std::min(firstRecordedAt_, monotonicSeconds() - double(recorded_.size() / 2) / 24000);
        return samplesOf(recorded_);
    }
    // 10 ms windows whose level passes the threshold, from the one recorded at `moment` (monotonic seconds) on.
    int loudWindows(double moment = 0) {
        const QVector<qint16> all = samples();
        const auto from = qsizetype(std::max(0.0, (moment - firstRecordedAt_) * 24000));
        return int(loudPart(all.mid(std::min(from, all.size()))).size() / 240);
    }

    static double monotonicSeconds() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

private:
    QProcess process_;
    QByteArray recorded_;
    double firstRecordedAt_ = std::numeric_limits<double>::max();
};

class LiveAudioPulseTest : public test::LiveSessionTest {
protected:
    LiveAudioPulseTest() {
        environment.set("PULSE_RUNTIME_PATH", pulseRuntime + "/pulse");
        useAudio(realAudio);
    }
    ~LiveAudioPulseTest() override { session.reset(); }

    void useAudio(LiveAudio& audio) {
        session.reset();
        LiveEnvironment env = environmentFor(script.url());
        session = std::make_unique<ZiboLiveSession>(LiveEnvironment{env.clock, env.scheduler, env.request,
                                                                    env.realtimeOrigin, env.neighbours, audio,
                                                                    env.trace, env.tools, env.applications});
    }

    QList<QByteArray> appends(qsizetype from = 0) const {
        QList<QByteArray> audio;
        for (const QJsonObject& event : eventsOf("input_audio_buffer.append").mid(from))
            audio.append(QByteArray::fromBase64(event["audio"].toString().toLatin1()));
        return audio;
    }
    void sendAnswer(const QByteArray& pcm, const QString& item, double deltaSeconds = 0.1) {
        const int step = int(deltaSeconds * 24000) * 2;
        for (int offset = 0; offset < pcm.size(); offset += step)
            serverSends({{"type", "response.output_audio.delta"},
                         {"item_id", item},
                         {"delta", QString::fromLatin1(pcm.mid(offset, step).toBase64())}});
    }

    platform::PulseDuplexAudio devices;
    DuplexLiveAudio realAudio{devices};
};

TEST_F(LiveAudioPulseTest, AToneIntoTheMicrophoneReachesTheScriptAtItsPitchOneAppendPerTap) {
    PlayedTone tone(440);
    ASSERT_TRUE(tone.playing());
    connectSession();
    QTest::qWait(1500);  // held back until readiness
    EXPECT_TRUE(eventsOf("input_audio_buffer.append").isEmpty());
    serverSends({{"type", "session.updated"}});
    QElapsedTimer sinceReady;
    sinceReady.start();
    ASSERT_TRUE(waitForEvent("input_audio_buffer.append"));
    QTest::qWait(1500);
    // A loaded machine wakes this thread late: the live audio lasts as long as it really waited.
    const double liveTaps = double(sinceReady.elapsed()) / 50;
    session->stop();

    const QList<QByteArray> all = appends();
    qsizetype flushed = 0;  // the early audio: batches of at least 24,000 bytes, then one smaller
    while (flushed < all.size() && all[flushed].size() >= 24000) ++flushed;
    ASSERT_GE(flushed, 2) << "1.5 s of early audio is more than two half-second batches";
    const QList<QByteArray> live = all.mid(flushed + 1);
    ASSERT_GE(live.size(), 20);
    // One append per tap of 2,400 frames at 48 kHz: 1,200 samples at 24 kHz on average (the
    // resampler gives its output in blocks of its own, so single taps vary).
    qsizetype total = 0;
    for (const QByteArray& chunk : live) {
        EXPECT_GT(chunk.size(), 0);
        total += chunk.size();
    }
    EXPECT_NEAR(double(total) / double(live.size()), 2400, 24);
    // Some 1.5 s of live audio, one tap every 50 ms.
    EXPECT_NEAR(double(live.size()), liveTaps, 6);
    QByteArray joined;
    for (const QByteArray& chunk : live) joined += chunk;
    const QVector<qint16> samples = samplesOf(joined);
    EXPECT_NEAR(loudPitch(samples, 24000), 440, 5);
    EXPECT_GT(rms(samples), 0.1);
    QByteArray early;
    for (const QByteArray& chunk : all.mid(0, flushed)) early += chunk;
    // The early audio reaches back to before readiness: its last second holds the pitch.
    const QVector<qint16> earlySamples = samplesOf(early);
    const QVector<qint16> lastEarlySecond = earlySamples.mid(earlySamples.size() - 24000);
    ASSERT_GE(loudPart(lastEarlySecond).size(), 4800) << "at least 0.2 s of the tone before readiness";
    EXPECT_NEAR(loudPitch(lastEarlySecond, 24000), 440, 5);
}

TEST_F(LiveAudioPulseTest, AnAnswerPlaysAfterItsLeadInAndSpeechStopsItWhileTheMainThreadIsBlocked) {
    readySession();
    MonitorRecorder monitor;
    QTest::qWait(300);
    const QByteArray answer = tone(660, 4.0);
    sendAnswer(answer.left(2400 * 2), "answer_1");  // 0.1 s: less than the lead-in
    QTest::qWait(600);
    EXPECT_EQ(monitor.loudWindows(), 0) << "0.1 s waits for the 0.2 s lead-in";
    sendAnswer(answer.mid(2400 * 2), "answer_1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitor.loudWindows() >= 50; }, 5000));
    QTest::qWait(400);

    serverSends({{"type", "input_audio_buffer.speech_started"}});
    script.flush();
    const double spokeAt = MonitorRecorder::monotonicSeconds();
    QThread::msleep(500);  // the main thread is busy: the socket's thread must stop the answer alone
    ASSERT_TRUE(waitForEvent("conversation.item.truncate"));
    QTest::qWait(500);

    const int heardMs = monitor.loudWindows() * 10;
    // After the speech only what the sound server had already mixed is heard: the output is flushed, so what it
    // still held of the answer (a sink buffer) is not heard; the 4 s answer does not play on through the blocked
    // 0.5 s. What played is judged by when the monitor recorded it, not by when this busy thread read it. The margin
    // holds a loaded machine's scheduling, which has reached 109 ms with the flush.
    const int heardAfterSpeechMs = monitor.loudWindows(spokeAt) * 10;
    EXPECT_LT(heardAfterSpeechMs, 200) << "heard " << heardMs << " ms, " << heardAfterSpeechMs
                                       << " ms of it past the speech";
    EXPECT_GE(heardMs - heardAfterSpeechMs, 500) << "the answer was heard before the speech";
    EXPECT_LT(heardMs, 3000);
    const int truncatedAt = eventsOf("conversation.item.truncate").first()["audio_end_ms"].toInt();
    EXPECT_GT(truncatedAt, 0);
    EXPECT_LE(truncatedAt, heardMs) << "the item is cut within what was heard";
    EXPECT_NEAR(loudPitch(monitor.samples(), 24000), 660, 8);
}

// The answer plays into the null sink, whose monitor is the microphone: what reaches
// the wire is the echo alone. With voice processing it must come out clearly weaker
// than on the headset path in the same run.
TEST_F(LiveAudioPulseTest, EchoCancellationTakesTheAnswerOutOfTheMicrophone) {
    const QByteArray answer = speechLike(4.0);
    auto echoWhileAnswering = [&](const char* item) {
        readySession();
        QTest::qWait(300);
        const qsizetype before = eventsOf("input_audio_buffer.append").size();
        MonitorRecorder monitor;
        sendAnswer(answer, item);
        // The canceller adapts during the first second and a half of the answer; the level
        // is read over the two seconds after that (appends are 50 ms each).
        const bool played = QTest::qWaitFor([&] { return monitor.loudWindows() >= 150; }, 8000);
        // What was recorded until the answer ends, which a loaded machine may send late.
        EXPECT_TRUE(QTest::qWaitFor([&] { return eventsOf("input_audio_buffer.append").size() >= before + 70; }, 8000))
            << "the microphone's sound until the answer's end";
        session->stop();
        EXPECT_TRUE(played) << "the answer reached the sink";
        const QList<QByteArray> adapted = appends(before).mid(30, 40);
        EXPECT_EQ(adapted.size(), 40);
        QByteArray heard;
        for (const QByteArray& chunk : adapted) heard += chunk;
        return rms(samplesOf(heard));
    };
    const double open = echoWhileAnswering("answer_open");
    HeadsetAudio headset(realAudio);
    useAudio(headset);
    const double headsetEcho = echoWhileAnswering("answer_headset");
    useAudio(realAudio);
    ASSERT_GT(headsetEcho, 0.05) << "the microphone hears the answer";
    const double reductionDb = 20 * std::log10(headsetEcho / std::max(open, 1e-6));
    RecordProperty("reduction_db", std::to_string(reductionDb));
    EXPECT_GE(reductionDb, 10) << "echo " << open << " with voice processing, " << headsetEcho << " without";
}

}  // namespace
}  // namespace tavlo::voice::live
