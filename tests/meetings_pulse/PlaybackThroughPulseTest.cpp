#include <QFile>
#include <cmath>
#include <mutex>
#include <vector>

#include "core/NotificationBus.h"
#include "meetings/MeetingActivity.h"
#include "meetings/MeetingAudioSink.h"
#include "meetings/MeetingPlayback.h"
#include "platform/linux/PosixFileSync.h"
#include "platform/linux/PulseApplicationAudio.h"
#include "server/MokuServerAPI.h"
#include "server/MokuWorkspaceAPI.h"
#include "server/ServerFixture.h"

namespace tavlo::test {
namespace {

// The sound server's socket lives in the wrapper's runtime folder, which the
// private environment of the server fixture would hide.
const QByteArray pulseRuntime = qgetenv("XDG_RUNTIME_DIR");

class PlaybackThroughPulseTest : public ServerTest {
protected:
    PlaybackThroughPulseTest() { environment.set("PULSE_RUNTIME_PATH", pulseRuntime + "/pulse"); }

    // Two seconds of a 0.5 tone as the sink writes it.
    QByteArray meetingFile() {
        const QString path = environment.path() + "/tone.m4a";
        {
            meetings::MeetingAudioSink sink(path, platform::PosixFileSync::shared());
            std::vector<float> samples(96000);
            for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(2 * M_PI * 440 * i / 48000.0);
            platform::AudioBuffer buffer;
            buffer.data = QByteArray(reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size() * 4));
            sink.append(buffer);
            EXPECT_TRUE(await(sink.finish()));
        }
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
};

TEST_F(PlaybackThroughPulseTest, ADownloadedRecordingIsDecodedAndPlayed) {
    configureServer();
    server::MokuServerAPI::setSession(QStringLiteral("tok"), origin());
    server.route("GET", "/api/meetings/M1/audio/app", answer(200, meetingFile()));
    server::MokuWorkspaceAPI api(core::systemScheduler());

    // Listen to this very program's output.
    std::mutex mutex;
    float loudest = 0;
    platform::PulseApplicationAudioCapture capture;
    // Only the level is looked at, not where the sound lies on a recording's time.
    auto stream = capture.makeStream(QCoreApplication::applicationPid(), 48000,
                                     std::make_shared<platform::RecordingClock>(), [&](const platform::AudioBuffer& b) {
                                         const auto* samples = reinterpret_cast<const float*>(b.data.constData());
                                         std::lock_guard lock(mutex);
                                         for (qint64 i = 0; i < b.frames(); ++i)
                                             loudest = std::max(loudest, std::fabs(samples[i]));
                                     });
    await(stream->startCapture());

    meetings::MeetingActivity activity(core::NotificationBus::shared());
    meetings::MeetingPlayback playback(
        [&](QString path, QString method, std::optional<QJsonObject> json, std::optional<QByteArray> audio) {
            return api.request(std::move(path), std::move(method), std::move(json), std::move(audio));
        },
        [] { return server::MokuServerAPI::credential(); }, core::systemScheduler(), activity);
    await(playback.toggle("M1", "app"));
    ASSERT_FALSE(playback.error()) << playback.error()->toStdString();
    EXPECT_TRUE(playback.playing());
    EXPECT_NEAR(playback.duration(), 2.0, 0.001);
    EXPECT_TRUE(QTest::qWaitFor([&] { return playback.time() > 0.3; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            std::lock_guard lock(mutex);
            return loudest > 0.4f;
        },
        10000));
    await(playback.toggle("M1", "app"));
    EXPECT_FALSE(playback.playing());
    const double pausedAt = playback.time();
    playback.seek(1.5);
    await(playback.toggle("M1", "app"));
    EXPECT_TRUE(playback.playing());
    EXPECT_TRUE(QTest::qWaitFor([&] { return playback.time() > 1.6; }, 10000)) << pausedAt;
    playback.stop();
    await(stream->stopCapture());
}

}  // namespace
}  // namespace tavlo::test
