#include <QProcess>
#include <QSignalSpy>
#include <algorithm>
#include <cmath>

#include "assistant/tools/SpokenReplies.h"
#include "assistant/tools/ZiboSpeech.h"
#include "platform/linux/QtClipPlayer.h"
#include "platform/linux/QtSpeechSynthesizer.h"
#include "server/MokuServerAPI.h"
#include "server/MokuWorkspaceAPI.h"
#include "server/ServerFixture.h"
#include "support/AudioClips.h"

namespace tavlo::assistant {
namespace {

using namespace std::chrono_literals;

// The sound server's socket lives in the wrapper's runtime folder, which the
// private environment of the server fixture would hide.
const QByteArray pulseRuntime = qgetenv("XDG_RUNTIME_DIR");

// Hears what is played, through the wrapper's "nullmic", the default input: a mono copy of the null sink's
// monitor. It listens in a program of its own: a Qt Multimedia source here would start Qt's own connection to the
// sound server, whose teardown at exit once aborted this program inside libpulse after every test had passed.
class Listener {
public:
    Listener() {
        QObject::connect(&parec_, &QProcess::readyReadStandardOutput, [this] { hear(parec_.readAllStandardOutput()); });
        parec_.start(QStringLiteral("parec"), {"--format=s16le", "--rate=48000", "--channels=1", "--latency-msec=10"});
        // The source sends silence while nothing plays, so the first bytes say the stream is in.
        EXPECT_TRUE(parec_.waitForStarted() && parec_.waitForReadyRead(30000)) << "parec hears nothing";
    }
    ~Listener() {
        parec_.kill();
        parec_.waitForFinished();
    }
    float loudest() const { return loudest_; }

private:
    void hear(const QByteArray& bytes) {
        pending_ += bytes;
        const auto* samples = reinterpret_cast<const qint16*>(pending_.constData());
        const qsizetype count = pending_.size() / 2;
        for (qsizetype i = 0; i < count; ++i) loudest_ = std::max(loudest_, std::abs(samples[i]) / 32768.0f);
        pending_.remove(0, count * 2);
    }

    QProcess parec_;
    QByteArray pending_;
    float loudest_ = 0;
};

class PlaybackThroughPulseTest : public test::ServerTest {
protected:
    PlaybackThroughPulseTest() { environment.set("PULSE_RUNTIME_PATH", pulseRuntime + "/pulse"); }
    // Players of ended clips are deleted on a later turn of the event loop.
    ~PlaybackThroughPulseTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// The speech endpoint's format is the server's: a WAV tone as it stands, and the same tone as MP3, as speech
// services commonly answer (made by the ffmpeg program).
QByteArray mp3Clip() {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-loglevel", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=0.4", "-f", "mp3", "-"});
    if (!ffmpeg.waitForFinished(30000) || ffmpeg.exitCode() != 0) return {};
    return ffmpeg.readAllStandardOutput();
}

TEST_F(PlaybackThroughPulseTest, AClipPlaysToItsEnd) {
    const QByteArray mp3 = mp3Clip();
    ASSERT_FALSE(mp3.isEmpty());
    for (const auto& [format, clip] : {std::pair{"WAV", test::wavClip(400ms)}, std::pair{"MP3", mp3}}) {
        Listener listener;
        platform::QtClipPlayer player;
        QSignalSpy finished(&player, &platform::ClipPlayer::finished);
        ASSERT_TRUE(player.play(clip)) << format;
        ASSERT_TRUE(finished.wait(10000)) << format;
        EXPECT_EQ(finished.takeFirst(), QVariantList{true}) << format;
        EXPECT_TRUE(QTest::qWaitFor([&] { return listener.loudest() > 0.1f; }, 5000)) << format << listener.loudest();
    }
}

TEST_F(PlaybackThroughPulseTest, BytesThatAreNoClipEndUnsuccessfully) {
    platform::QtClipPlayer player;
    QSignalSpy finished(&player, &platform::ClipPlayer::finished);
    EXPECT_FALSE(player.play(QByteArray()));
    if (player.play(QByteArray(4096, 'z'))) {
        ASSERT_TRUE(finished.wait(10000));
        EXPECT_EQ(finished.takeFirst(), QVariantList{false});
    }
}

TEST_F(PlaybackThroughPulseTest, AStoppedClipReportsNothing) {
    platform::QtClipPlayer player;
    QSignalSpy finished(&player, &platform::ClipPlayer::finished);
    ASSERT_TRUE(player.play(test::wavClip(2000ms)));
    QTest::qWait(200);
    player.stop();
    ASSERT_TRUE(player.play(test::wavClip(200ms)));
    ASSERT_TRUE(finished.wait(10000));
    QTest::qWait(300);
    EXPECT_EQ(finished, (QList<QVariantList>{{true}})) << "one report, of the second clip";
}

// Clip after clip, as a long reply plays: each start must come back to the event loop and each clip end.
TEST_F(PlaybackThroughPulseTest, ClipAfterClipEachPlaysToItsEnd) {
    platform::QtClipPlayer player;
    QSignalSpy finished(&player, &platform::ClipPlayer::finished);
    for (int clip = 0; clip < 40; ++clip) {
        ASSERT_TRUE(player.play(test::wavClip(60ms))) << clip;
        ASSERT_TRUE(finished.wait(10000)) << clip;
        ASSERT_EQ(finished.takeFirst(), QVariantList{true}) << clip;
    }
}

// speech-dispatcher, started by the first utterance as the desktop starts it; it plays through the sound server
// as a process of its own, so only the reports are checked here.
TEST_F(PlaybackThroughPulseTest, TheComputersVoiceReportsOnlyTheUtteranceThatWasNotStopped) {
#ifdef __SANITIZE_ADDRESS__
    // libspeechd parses espeak-ng's few thousand voices with strstr over the whole reply, which the sanitizer's
    // checked strstr turns into minutes.
    GTEST_SKIP() << "speech-dispatcher's voice list is too slow under AddressSanitizer";
#endif
    platform::QtSpeechSynthesizer synthesizer;
    QSignalSpy finished(&synthesizer, &platform::SpeechSynthesizer::finished);
    const QList<platform::SpeechSynthesizer::Voice> voices = synthesizer.voices();
    EXPECT_TRUE(
        std::any_of(voices.cbegin(), voices.cend(), [](const auto& voice) { return voice.language.startsWith("tr"); }));
    synthesizer.say({1,
                     QStringLiteral("Bu uzun cümle sonuna gelmeden durdurulacak, o yüzden bitti diye bildirilmemeli."),
                     std::nullopt, QStringLiteral("tr-TR"), 1.0, 1.0});
    QTest::qWait(300);
    synthesizer.say({2, QStringLiteral("Merhaba."), std::nullopt, QStringLiteral("tr-TR"), 0.96, 1.04});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 20000));
    QTest::qWait(300);
    EXPECT_EQ(finished, (QList<QVariantList>{{2}}));
}

TEST_F(PlaybackThroughPulseTest, ARepliesNaturalVoiceIsPlayedClipByClip) {
    configureServer();
    server::MokuServerAPI::setSession(QStringLiteral("tok"), origin());
    server.route("POST", "/api/ai/speech", test::answer(200, test::wavClip(250ms)));
    server::MokuWorkspaceAPI api(core::systemScheduler());
    const auto preferences = core::Preferences::inMemory();
    platform::QtClipPlayer player;
    platform::QtSpeechSynthesizer synthesizer;
    SpokenReplies replies(
        {*preferences, core::systemScheduler(),
         [&](QString path, QString method, std::optional<QJsonObject> json, core::CancellationToken token) {
             return api.request(std::move(path), std::move(method), std::move(json), std::nullopt, std::move(token));
         },
         player, synthesizer, [] { return QStringLiteral("tr"); }});
    Listener listener;
    bool spoken = false;
    // Two sentences of 301 characters: two chunks.
    const QString text = "A" + QString(299, 'a') + ". B" + QString(299, 'b') + ".";
    ASSERT_EQ(ZiboSpeech::parts(text).size(), 2);
    replies.speak(text, [&] { spoken = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return spoken; }, 20000));
    EXPECT_EQ(server.requests("POST", "/api/ai/speech").size(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return listener.loudest() > 0.1f; }, 5000)) << listener.loudest();
}

}  // namespace
}  // namespace tavlo::assistant
