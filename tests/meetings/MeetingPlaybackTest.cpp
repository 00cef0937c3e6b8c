#include "meetings/MeetingFixture.h"
#include "meetings/MeetingPlayback.h"

namespace tavlo::test {
namespace {

using meetings::MeetingPlayback;
using namespace std::chrono_literals;

// A player that keeps its state in plain fields; the file's bytes say its length.
class FakePlayer : public meetings::AudioPlayer {
public:
    FakePlayer(double length, int& released) : length(length), released(released) {}
    ~FakePlayer() override { ++released; }
    bool prepareToPlay() override { return true; }
    bool play() override {
        playing = true;
        return plays;
    }
    void pause() override { playing = false; }
    void stop() override { playing = false; }
    bool isPlaying() const override { return playing; }
    double currentTime() const override { return position; }
    void setCurrentTime(double seconds) override { position = seconds; }
    double duration() const override { return length; }

    double length;
    int& released;
    bool playing = false;
    bool plays = true;
    double position = 0;
};

class MeetingPlaybackTest : public MeetingTest {
protected:
    MeetingPlaybackTest() {
        server.route("GET", "/api/meetings/M1/audio/app", answer(200, "12.5"));
        server.route("GET", "/api/meetings/M1/audio/microphone", answer(200, "3"));
    }

    std::unique_ptr<MeetingPlayback> makePlayback() {
        return std::make_unique<MeetingPlayback>(
            services().request, [this] { return token; }, clock, activity,
            [this](const QByteArray& file) -> std::unique_ptr<meetings::AudioPlayer> {
                if (file == "bozuk") return meetings::makeQtAudioPlayer(file);
                auto player = std::make_unique<FakePlayer>(file.toDouble(), releasedPlayers);
                player->plays = playersPlay;
                players.push_back(player.get());
                return player;
            });
    }
    int downloads() const { return server.requests().size(); }

    std::optional<QString> token = QStringLiteral("tok");
    bool playersPlay = true;
    std::vector<FakePlayer*> players;
    int releasedPlayers = 0;
    std::unique_ptr<MeetingPlayback> playback = makePlayback();
};

TEST_F(MeetingPlaybackTest, PlaysPausesAndResumesOneSourceWithOneDownload) {
    await(playback->toggle("M1", "app"));
    EXPECT_TRUE(playback->playing());
    EXPECT_FALSE(playback->loading());
    EXPECT_EQ(playback->source(), "app");
    EXPECT_DOUBLE_EQ(playback->duration(), 12.5);
    players.back()->position = 4;
    clock.advance(250ms);
    EXPECT_DOUBLE_EQ(playback->time(), 4);

    await(playback->toggle("M1", "app"));
    EXPECT_FALSE(playback->playing());
    await(playback->toggle("M1", "app"));
    EXPECT_TRUE(playback->playing());
    EXPECT_EQ(downloads(), 1);

    // The natural end shows at the next position update.
    players.back()->playing = false;
    clock.advance(250ms);
    EXPECT_FALSE(playback->playing());
}

TEST_F(MeetingPlaybackTest, AnotherSourceStopsTheFirstAndStartsFromZero) {
    await(playback->toggle("M1", "app"));
    players.back()->position = 5;
    clock.advance(250ms);
    server.route("GET", "/api/meetings/M1/audio/microphone", delayed(200ms, answer(200, "3")));
    auto switching = playback->toggle("M1", "microphone");
    EXPECT_EQ(playback->source(), "microphone");
    EXPECT_TRUE(playback->loading());
    EXPECT_DOUBLE_EQ(playback->time(), 0);
    EXPECT_DOUBLE_EQ(playback->duration(), 0);
    EXPECT_EQ(releasedPlayers, 1);
    await(std::move(switching));
    EXPECT_DOUBLE_EQ(playback->duration(), 3);
}

TEST_F(MeetingPlaybackTest, FailuresShowTheirTextUntilTheNextDownload) {
    server.route("GET", "/api/meetings/M1/audio/app", answer(404));
    await(playback->toggle("M1", "app"));
    EXPECT_FALSE(playback->loading());
    EXPECT_EQ(playback->error(),
              QStringLiteral("Bu özellik bağlı olduğun sunucuda henüz yok. Güncel yerel API ile test et."));
    playback->stop();
    EXPECT_TRUE(playback->error());

    server.route("GET", "/api/meetings/M1/audio/app", answer(200, "bozuk"));
    await(playback->toggle("M1", "app"));
    EXPECT_EQ(playback->error(), QStringLiteral("Ses kaydı okunamadı."));

    playersPlay = false;
    await(playback->toggle("M1", "microphone"));
    EXPECT_EQ(playback->error(), QStringLiteral("Ses kaydı oynatılamadı."));
    EXPECT_FALSE(playback->playing());

    playersPlay = true;
    await(playback->toggle("M1", "microphone"));
    EXPECT_FALSE(playback->error());
}

TEST_F(MeetingPlaybackTest, LateOrUnwantedBytesAreDropped) {
    server.route("GET", "/api/meetings/M1/audio/app", delayed(200ms, answer(200, "9")));
    auto stopped = playback->toggle("M1", "app");
    playback->stop();
    await(std::move(stopped));
    EXPECT_FALSE(playback->loading());
    EXPECT_TRUE(players.empty());

    // Signed out meanwhile: nothing plays and the download stays shown as under way.
    auto signedOut = playback->toggle("M1", "app");
    token.reset();
    await(std::move(signedOut));
    EXPECT_TRUE(players.empty());
    EXPECT_TRUE(playback->loading());
}

TEST_F(MeetingPlaybackTest, NothingHappensWhileARecordingIsActive) {
    activity.setIsActive(true);
    await(playback->toggle("M1", "app"));
    EXPECT_EQ(downloads(), 0);
    EXPECT_EQ(playback->source(), "");
}

TEST_F(MeetingPlaybackTest, SeekWithoutAPlayerOnlyMovesTheTime) {
    playback->seek(12.5);
    EXPECT_DOUBLE_EQ(playback->time(), 12.5);
    EXPECT_FALSE(playback->playing());
    await(playback->toggle("M1", "app"));
    playback->seek(7);
    EXPECT_DOUBLE_EQ(players.back()->position, 7);
}

}  // namespace
}  // namespace tavlo::test
