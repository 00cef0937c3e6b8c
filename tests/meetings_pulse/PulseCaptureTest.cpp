#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

#include "app/PulseMicrophone.h"
#include "meetings/AudioFileProbe.h"
#include "platform/linux/PosixFileSync.h"
#include "platform/linux/PulseApplicationAudio.h"
#include "platform/linux/pulse/ProcessDescent.h"
#include "support/AwaitTask.h"

namespace tavlo::test {
namespace {

using platform::AudioBuffer;

// For captures whose buffers are counted, not placed on a recording's time: a clock that never runs.
std::shared_ptr<platform::RecordingClock> anyClock() {
    return std::make_shared<platform::RecordingClock>();
}

// What a capture heard: its loudest sample, how many frames it got, and
// where its sound began and ended, placed where the capture put it.
struct Heard {
    static constexpr float kWhisper = 0.01f;
    // Sound this far apart is two sounds.
    static constexpr qint64 kGap = 4800;

    std::mutex mutex;
    float peak = 0;
    qint64 frames = 0;
    qint64 overFullScale = 0;
    qint64 firstSounding = -1;
    qint64 lastSounding = -1;
    std::vector<std::pair<qint64, qint64>> sounds;  // first and last sounding frame of each

    void take(const AudioBuffer& buffer) {
        const auto* samples = reinterpret_cast<const float*>(buffer.data.constData());
        std::lock_guard lock(mutex);
        for (qint64 i = 0; i < buffer.frames(); ++i) {
            const float level = std::fabs(samples[i]);
            peak = std::max(peak, level);
            if (level > 1.0f) ++overFullScale;
            if (level <= kWhisper) continue;
            const qint64 at = buffer.start.value_or(frames) + i;
            if (firstSounding < 0) firstSounding = at;
            if (sounds.empty() || at - sounds.back().second > kGap) sounds.emplace_back(at, at);
            sounds.back().second = at;
            lastSounding = at;
        }
        frames += buffer.frames();
    }
    // How long each sound lasted, in frames.
    std::vector<qint64> soundLengths() {
        std::lock_guard lock(mutex);
        std::vector<qint64> lengths;
        for (const auto& [first, last] : sounds) lengths.push_back(last - first + 1);
        return lengths;
    }
    qint64 samplesOverFullScale() {
        std::lock_guard lock(mutex);
        return overFullScale;
    }
    qint64 frameCount() {
        std::lock_guard lock(mutex);
        return frames;
    }
    float loudest() {
        std::lock_guard lock(mutex);
        return peak;
    }
    // Frames from the first sounding one to the last: a tone's length when none of it was lost.
    qint64 soundingFrames() {
        std::lock_guard lock(mutex);
        return firstSounding < 0 ? 0 : lastSounding - firstSounding + 1;
    }
};

class PulseCaptureTest : public ::testing::Test {
protected:
    // The sound server's record streams, the capture's taps among them.
    static int recordStreams() {
        QProcess pactl;
        pactl.start("pactl", {"list", "short", "source-outputs"});
        EXPECT_TRUE(pactl.waitForFinished(15000));
        return int(pactl.readAllStandardOutput().count('\n'));
    }

    // A mono tone file of `seconds` at `amplitude`, after `silenceBefore` seconds of silence.
    QString tone(const QString& name, double seconds, double amplitude, int frequency, double silenceBefore = 0) {
        const QString path = folder.filePath(name);
        const int status =
            QProcess::execute("sox", {"-n", "-r", "48000", "-c", "1", "-b", "16", path, "synth",
                                      QString::number(seconds), "sine", QString::number(frequency), "vol",
                                      QString::number(amplitude), "pad", QString::number(silenceBefore), "0"});
        EXPECT_EQ(status, 0);
        return path;
    }

    QProcess* play(const QString& program, const QStringList& arguments) {
        auto* process = new QProcess();
        processes.emplace_back(process);
        process->start(program, arguments);
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }

    ~PulseCaptureTest() override {
        for (auto& process : processes) {
            process->kill();
            process->waitForFinished();
        }
    }

    QTemporaryDir folder;
    std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_F(PulseCaptureTest, HearsTheChosenApplicationAndItsChildrenOnly) {
    const QString chosenTone = tone("chosen.wav", 2.0, 0.5, 440);
    const QString otherTone = tone("other.wav", 6.0, 0.3, 880);
    play("paplay", {otherTone});
    // The chosen application starts playing only once the capture listens, and through a child.
    QProcess* chosen = play("sh", {"-c", "read go; paplay '" + chosenTone + "'; sleep 30"});

    Heard heard;
    platform::PulseApplicationAudioCapture capture;
    auto stream =
        capture.makeStream(chosen->processId(), 48000, anyClock(), [&](const AudioBuffer& b) { heard.take(b); });
    await(stream->startCapture());
    // Nothing of the other player reaches the capture before the chosen one plays.
    EXPECT_EQ(heard.frameCount(), 0);
    chosen->write("go\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.frameCount() >= 48000; }, 15000));
    await(stream->stopCapture());
    // The chosen tone at 0.5; with the other's 0.3 mixed in, peaks would reach 0.8.
    EXPECT_NEAR(heard.loudest(), 0.5, 0.05);

    // A process that plays nothing is never heard, though others play.
    Heard silent;
    QProcess* quiet = play("sleep", {"30"});
    auto quietStream =
        capture.makeStream(quiet->processId(), 48000, anyClock(), [&](const AudioBuffer& b) { silent.take(b); });
    await(quietStream->startCapture());
    QTest::qWait(500);
    await(quietStream->stopCapture());
    EXPECT_EQ(silent.frameCount(), 0);
}

// The test server renders in steps of 10 ms, yet the capture hands over a
// quarter of a second at a time, and stopping hands over what it still held:
// the whole tone arrives, at its level.
TEST_F(PulseCaptureTest, HandsOverQuartersOfASecondAndWhatIsLeftOnStop) {
    QFile shortTone(tone("short.raw", 1.0, 0.5, 440));
    ASSERT_TRUE(shortTone.open(QIODevice::ReadOnly));
    // The player's stream is open, silent until the tone is written to it.
    QProcess* chosen =
        play("sh", {"-c", "pacat --raw --format=s16le --rate=48000 --channels=1; echo played; sleep 30"});

    Heard heard;
    std::mutex sizesMutex;
    std::vector<qint64> sizes;
    platform::PulseApplicationAudioCapture capture;
    auto stream = capture.makeStream(chosen->processId(), 48000, anyClock(), [&](const AudioBuffer& b) {
        heard.take(b);
        std::lock_guard lock(sizesMutex);
        sizes.push_back(b.frames());
    });
    await(stream->startCapture());
    // The stream's silence arriving shows the capture took it up before any of the tone played.
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.frameCount() > 0; }, 15000)) << "the player was not taken up";
    chosen->write(shortTone.readAll());
    chosen->closeWriteChannel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen->canReadLine(); }, 15000)) << "the tone was not played";
    // The sound in flight when the player ended arrives within the next quarter.
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.soundingFrames() >= 36000; }, 15000));
    await(stream->stopCapture());

    EXPECT_GE(heard.soundingFrames(), 48000 - 480) << "the last, shorter buffer came on stop";
    EXPECT_NEAR(heard.loudest(), 0.5, 0.05);
    std::lock_guard lock(sizesMutex);
    ASSERT_GE(sizes.size(), 2u);
    for (size_t index = 0; index + 1 < sizes.size(); ++index) EXPECT_GE(sizes[index], 12000) << index;
    EXPECT_GT(sizes.back(), 0);
}

// A call's application keeps one stream open and opens a new one for a sound, after the capture began: the capture
// takes the new stream up, and from then on hears all of it, from the first 100 ms of its sound on. The new stream
// here stays silent until the capture has taken it up, so no busy machine's delay decides what is heard; how soon a
// stream is taken up after it starts, which no test can promise on a loaded machine, bench_new_stream_start times.
TEST_F(PulseCaptureTest, AStreamStartedAfterTheCaptureIsHeardFromItsFirst100Ms) {
    constexpr qint64 kFirst100Ms = 4800;
    const QString silence = tone("silence.wav", 20.0, 0.0, 440);
    QFile start(tone("start.raw", 0.1, 0.5, 440));
    ASSERT_TRUE(start.open(QIODevice::ReadOnly));
    QProcess* chosen = play("sh", {"-c", "paplay '" + silence +
                                             "' & read go; pacat --raw --format=s16le --rate=48000 --channels=1; "
                                             "echo played; wait"});

    Heard heard;
    platform::PulseApplicationAudioCapture capture;
    auto stream =
        capture.makeStream(chosen->processId(), 48000, anyClock(), [&](const AudioBuffer& b) { heard.take(b); });
    await(stream->startCapture());
    // The open stream's silence arriving shows the capture receives, and holds the server's messages between turns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.frameCount() > 0; }, 15000)) << "the open stream was not taken up";
    ASSERT_EQ(heard.soundingFrames(), 0);
    const int streams = recordStreams();
    chosen->write("go\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return recordStreams() > streams; }, 15000)) << "the new stream was not taken up";
    chosen->write(start.readAll());
    chosen->closeWriteChannel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen->canReadLine(); }, 15000)) << "the new stream did not play";
    // What the server mixed of it is handed over within the next quarter of a second.
    const qint64 played = heard.frameCount();
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.frameCount() >= played + 24000; }, 15000));
    await(stream->stopCapture());

    const qint64 heardFrames = heard.soundingFrames();
    EXPECT_GE(heardFrames, kFirst100Ms - 960)
        << "of its first 100 ms, " << 1000 * (kFirst100Ms - heardFrames) / 48000 << " ms were lost";
    EXPECT_NEAR(heard.loudest(), 0.5, 0.05);
}

// Real players, mono and stereo: the application's sound is recorded at the level it is played, whatever its
// channels and whichever server mixes (PipeWire, asked for mono, sums a stereo sound 3 dB louder and clips).
TEST_F(PulseCaptureTest, APlayersSoundIsRecordedAtItsOwnLevelWhateverItsChannels) {
    struct Case {
        QString player;
        int channels;
        double amplitude;
    };
    for (const Case& played : {Case{"paplay", 2, 0.9}, Case{"paplay", 1, 0.5}, Case{"ffplay", 2, 0.5}}) {
        const QString what =
            QStringLiteral("%1, %2 channels at %3").arg(played.player).arg(played.channels).arg(played.amplitude);
        SCOPED_TRACE(what.toStdString());
        const QString path = folder.filePath(QStringLiteral("level-%1-%2.wav").arg(played.player).arg(played.channels));
        ASSERT_EQ(
            QProcess::execute("sox", {"-n", "-r", "48000", "-c", QString::number(played.channels), "-b", "16", path,
                                      "synth", "20", "sine", "440", "vol", QString::number(played.amplitude)}),
            0);
        QProcess* chosen = played.player == "ffplay"
                               ? play("ffplay", {"-nodisp", "-autoexit", "-loglevel", "error", path})
                               : play("paplay", {path});
        Heard heard;
        platform::PulseApplicationAudioCapture capture;
        auto stream =
            capture.makeStream(chosen->processId(), 48000, anyClock(), [&](const AudioBuffer& b) { heard.take(b); });
        await(stream->startCapture());
        ASSERT_TRUE(QTest::qWaitFor([&] { return heard.soundingFrames() >= 48000; }, 15000))
            << "heard " << heard.soundingFrames() << " sounding frames";
        await(stream->stopCapture());
        chosen->kill();
        chosen->waitForFinished();
        EXPECT_NEAR(heard.loudest(), played.amplitude, 0.05);
        EXPECT_EQ(heard.samplesOverFullScale(), 0);
    }
}

// A call window opens a stream for each sound, which ends with its sound: every beep is recorded to its end, which
// the server sends after it has announced that the stream ended. Its start may be lost while a new stream is taken
// up (bench_new_stream_start times that), never more than 100 ms here.
TEST_F(PulseCaptureTest, EachSoundOfAProgramThatOpensAStreamPerSoundIsHeardToItsEnd) {
    constexpr qint64 kBeep = 24000;
    constexpr qint64 kTakingUp = 4800;
    // Each sound's stream opens on half a second of silence, so the beeps stand apart in the recording however soon
    // one follows the last, and a start lost while the stream is taken up is silence.
    const QString beep = tone("beep.wav", 0.5, 0.5, 440, 0.5);
    QProcess* chosen = play("sh", {"-c", "while read go; do paplay '" + beep + "'; echo played; done"});

    Heard heard;
    // A running clock places each beep at its time, so the beeps stand apart.
    auto clock = std::make_shared<platform::RecordingClock>();
    clock->run(platform::RecordingClock::now());
    platform::PulseApplicationAudioCapture capture;
    auto stream = capture.makeStream(chosen->processId(), 48000, clock, [&](const AudioBuffer& b) { heard.take(b); });
    await(stream->startCapture());
    for (size_t played = 1; played <= 4; ++played) {
        chosen->write("go\n");
        ASSERT_TRUE(QTest::qWaitFor([&] { return chosen->canReadLine(); }, 15000)) << "beep " << played;
        chosen->readLine();
        const auto whole = [&] {
            const std::vector<qint64> lengths = heard.soundLengths();
            return lengths.size() == played && lengths.back() >= kBeep - kTakingUp;
        };
        EXPECT_TRUE(QTest::qWaitFor(whole, 5000)) << "beep " << played << " of " << kBeep << " frames heard as "
                                                  << ::testing::PrintToString(heard.soundLengths());
    }
    await(stream->stopCapture());
    EXPECT_NEAR(heard.loudest(), 0.5, 0.05);
}

// A user plugs in a headset and the server moves the call's stream to it, and back when it is unplugged: the
// capture follows the stream to each output (PulseAudio ends a monitor stream whose input moves).
TEST_F(PulseCaptureTest, AStreamMovedToAnotherOutputIsStillHeard) {
    QProcess load;
    load.start("pactl", {"load-module", "module-null-sink", "sink_name=headset", "rate=48000"});
    ASSERT_TRUE(load.waitForFinished() && load.exitCode() == 0);
    const QString module = QString::fromLatin1(load.readAllStandardOutput()).trimmed();
    const auto unload = qScopeGuard([&] { QProcess::execute("pactl", {"unload-module", module}); });
    QProcess* chosen = play("paplay", {tone("call.wav", 30, 0.5, 440)});
    // The player's own input: one of an earlier test's players may still be on its way out.
    const auto playerInput = [chosen] {
        QProcess pactl;
        pactl.start("pactl", {"list", "sink-inputs"});
        pactl.waitForFinished();
        const QString pid = QStringLiteral("application.process.id = \"%1\"").arg(chosen->processId());
        for (const QString& input : QString::fromUtf8(pactl.readAllStandardOutput()).split("Sink Input #"))
            if (input.contains(pid)) return input.section('\n', 0, 0).trimmed();
        return QString();
    };
    QString input;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(input = playerInput()).isEmpty(); }, 15000));

    Heard heard;
    platform::PulseApplicationAudioCapture capture;
    auto stream =
        capture.makeStream(chosen->processId(), 48000, anyClock(), [&](const AudioBuffer& b) { heard.take(b); });
    await(stream->startCapture());
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.soundingFrames() >= 24000; }, 15000));
    for (const QString& output : {QStringLiteral("headset"), QStringLiteral("nullsink")}) {
        ASSERT_EQ(QProcess::execute("pactl", {"move-sink-input", input, output}), 0) << output.toStdString();
        const qint64 before = heard.soundingFrames();
        EXPECT_TRUE(QTest::qWaitFor([&] { return heard.soundingFrames() >= before + 48000; }, 10000))
            << "on " << output.toStdString() << ", " << heard.soundingFrames() - before << " more frames of sound";
    }
    await(stream->stopCapture());
    EXPECT_NEAR(heard.loudest(), 0.5, 0.05);
}

TEST_F(PulseCaptureTest, AProcessDescendsFromItselfAndItsAncestors) {
    QProcess* parent = play("sh", {"-c", "sleep 30 & wait"});
    const qint64 self = QCoreApplication::applicationPid();
    EXPECT_TRUE(platform::processDescendsFrom(self, self));
    EXPECT_TRUE(platform::processDescendsFrom(parent->processId(), self));
    EXPECT_FALSE(platform::processDescendsFrom(self, parent->processId()));
}

TEST_F(PulseCaptureTest, MicrophoneRecordsWhatTheNullMicrophoneHears) {
    const QString path = folder.filePath("microphone.m4a");
    app::PulseMicrophone microphone{platform::PosixFileSync::shared()};
    EXPECT_TRUE(await(microphone.requestAccess()));
    auto recorder = microphone.makeRecorder(path, anyClock());
    ASSERT_TRUE(recorder->prepareToRecord());
    ASSERT_TRUE(await(recorder->record()));
    EXPECT_LT(recorder->takePeakPower(), -42.0f);
    play("paplay", {tone("voice.wav", 1.5, 0.5, 300)});
    float peak = -160;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            peak = std::max(peak, recorder->takePeakPower());
            return peak > -12.0f;
        },
        15000))
        << peak;
    await(recorder->pause());
    QTest::qWait(200);
    ASSERT_TRUE(await(recorder->record()));
    QTest::qWait(300);
    await(recorder->stop());
    const auto facts = probeAudioFile(path);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->codec, "aac");
    EXPECT_EQ(facts->sampleRate, 44100);
    EXPECT_EQ(facts->channels, 1);
    EXPECT_GT(facts->seconds, 0.3);
}

}  // namespace
}  // namespace tavlo::test
