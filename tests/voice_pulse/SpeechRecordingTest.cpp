#include <QProcess>
#include <QTemporaryDir>
#include <optional>

#include "meetings/AudioFileProbe.h"
#include "voice/HubFixture.h"
#include "voice/QtSpeechRecorder.h"

namespace tavlo::test {
namespace {

// The sound server's socket lives in the wrapper's runtime folder, which the
// private environment of the server fixture would hide.
const QByteArray pulseRuntime = qgetenv("XDG_RUNTIME_DIR");

// The hub with the real recorder on the real clock, the loopback server
// transcribing.
class SpeechRecordingTest : public ServerTest {
protected:
    SpeechRecordingTest() { environment.set("PULSE_RUNTIME_PATH", pulseRuntime + "/pulse"); }
    ~SpeechRecordingTest() override {
        if (player) {
            player->kill();
            player->waitForFinished();
        }
    }

    void playTone(double seconds) {
        const QString path = folder.filePath("tone.wav");
        ASSERT_EQ(QProcess::execute("sox", {"-n", "-r", "48000", "-c", "1", "-b", "16", path, "synth",
                                            QString::number(seconds), "sine", "440", "vol", "0.5"}),
                  0);
        player = std::make_unique<QProcess>();
        player->start("paplay", {path});
        ASSERT_TRUE(player->waitForStarted());
        // The server lists the player's stream once it plays.
        ASSERT_TRUE(QTest::qWaitFor([] { return !playingStreams().isEmpty(); }, 10'000)) << "the tone never played";
    }

    static QByteArray playingStreams() {
        QProcess listing;
        listing.start("pactl", {"list", "short", "sink-inputs"});
        if (!listing.waitForFinished(10'000)) return {};
        return listing.readAllStandardOutput().trimmed();
    }

    QTemporaryDir folder;
    std::unique_ptr<QProcess> player;
};

TEST_F(SpeechRecordingTest, AToneIsRecordedAsMonoAacAndSent) {
    server.route("POST", "/api/ai/transcription", Response::json(200, QJsonObject{{"text", "bir ses"}}));
    QDir().mkpath(folder.filePath("tmp"));
    voice::MokuVoiceAPI api(voice::MokuVoiceAPI::Environment{core::systemClock(), core::systemScheduler(), origin(),
                                                             [] { return QStringLiteral("tok"); }, [] {}});
    FakeAssistant assistant;
    FakeNeighbours neighbours;
    platform::MemorySleepAndLock sleepAndLock;
    platform::MemoryEscapeKey escapeKey;
    voice::QtSpeechRecorders recorders;
    voice::MokuVoice hub(voice::MokuVoiceEnvironment{
        core::systemClock(), core::systemScheduler(), *preferences, api, [] { return true; }, assistant, neighbours,
        sleepAndLock, escapeKey, recorders, folder.filePath("history"), folder.filePath("tmp")});

    // The tone starts first and sounds for 1.5 s of the recording, so the file's average bit rate is the
    // tone's: silence before a late tone (a loaded machine) would pull the average down.
    playTone(5.0);
    hub.beginMessageRecording();
    ASSERT_EQ(hub.phase(), voice::MokuVoice::Phase::listening) << hub.message().value_or("").toStdString();
    double loudest = 0;
    std::optional<double> loudFrom;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            loudest = std::max(loudest, hub.inputLevel());
            if (!loudFrom && loudest > 0.8) loudFrom = hub.recordingSeconds();
            return loudFrom && hub.recordingSeconds() > std::max(1.0, *loudFrom + 1.5);
        },
        15000))
        << loudest;
    hub.sendMessageRecording();
    EXPECT_TRUE(QDir(folder.filePath("tmp")).isEmpty()) << "the recording folder is removed";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !assistant.runs.isEmpty(); }, 10000));
    EXPECT_EQ(assistant.runs.first().text, "bir ses");

    const QString sent = folder.filePath("sent.m4a");
    QFile file(sent);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(server.requests("POST", "/api/ai/transcription").first().body);
    file.close();
    const auto facts = probeAudioFile(sent);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->codec, "aac");
    EXPECT_EQ(facts->sampleRate, 44100);
    EXPECT_EQ(facts->channels, 1);
    EXPECT_GT(facts->seconds, 1.0);
    // The measured average of a short stream strays from the 96 kbit/s target; far from
    // the 32 kbit/s of a meeting file or the encoder's 128 kbit/s default.
    EXPECT_NEAR(facts->bitRate, 96000, 24000);
}

TEST_F(SpeechRecordingTest, TheMeterHearsSilenceAndTone) {
    const QString path = folder.filePath("speech.m4a");
    voice::QtSpeechRecorder recorder(path);
    ASSERT_TRUE(recorder.start());
    QTest::qWait(300);
    const voice::SpeechMeter quiet = recorder.takeMeter();
    EXPECT_LT(quiet.averagePower, -38.0f);
    playTone(1.0);
    voice::SpeechMeter meter;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            meter = recorder.takeMeter();
            return meter.averagePower > -38.0f;
        },
        15000));
    EXPECT_GT(meter.peakPower, meter.averagePower);
    EXPECT_LT(meter.peakPower, 0.1f);
    recorder.stop();
    const auto facts = probeAudioFile(path);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->codec, "aac");
}

}  // namespace
}  // namespace tavlo::test
