#include <gtest/gtest.h>
#include <QImage>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "core/Clock.h"
#include "island/MokuNowPlaying.h"
#include "platform/memory/MemoryMediaPlayers.h"

namespace tavlo::island {
namespace {

using platform::MediaCommand;
using platform::MediaPlayerState;

const QString spotify = QString::fromLatin1(MokuNowPlaying::spotifyPlayer);
const QString vlc = QStringLiteral("org.mpris.MediaPlayer2.vlc");

MediaPlayerState playerState(const QString& status, const QString& title, const QString& artUrl = {}) {
    return {status, title, QStringLiteral("Sezen Aksu"), 12.5, 215, artUrl};
}

class NowPlayingTest : public ::testing::Test {
protected:
    bool waitForTitle(const QString& title) {
        return QTest::qWaitFor([&] { return nowPlaying.track() && nowPlaying.track()->title == title; }, 10000);
    }

    platform::MemoryMediaPlayers players;
    core::FakeClock clock;
    MokuNowPlaying nowPlaying{players, clock};
};

TEST_F(NowPlayingTest, APlayingTrackWinsAndSpotifyWinsATie) {
    struct Case {
        const char* spotifyStatus;
        const char* otherStatus;
        const char* expectedApp;
    };
    const Case cases[] = {{"Paused", "Paused", "Spotify"},
                          {"Paused", "Playing", "Music"},
                          {"Playing", "Playing", "Spotify"},
                          {"Stopped", "Paused", "Music"}};
    for (const Case& each : cases) {
        players.setPlayer(vlc, playerState(QString::fromLatin1(each.otherStatus), QStringLiteral("Gülümse")));
        players.setPlayer(spotify, playerState(QString::fromLatin1(each.spotifyStatus), QStringLiteral("Gülümse")));
        nowPlaying.stop();
        nowPlaying.start();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return nowPlaying.track() && nowPlaying.track()->app == QLatin1String(each.expectedApp); }, 10000))
            << each.spotifyStatus << " / " << each.otherStatus;
        const MokuTrack& track = *nowPlaying.track();
        EXPECT_EQ(track.bundleID, QLatin1String(each.expectedApp) == QLatin1String("Spotify") ? spotify : vlc);
        EXPECT_EQ(track.artist, QStringLiteral("Sezen Aksu"));
        EXPECT_DOUBLE_EQ(track.position, 12.5);
        EXPECT_DOUBLE_EQ(track.duration, 215);
    }
}

TEST_F(NowPlayingTest, NoRunningPlayerClearsTheTrackOnce) {
    players.setPlayer(vlc, playerState(QStringLiteral("Playing"), QStringLiteral("Gülümse")));
    nowPlaying.start();
    ASSERT_TRUE(waitForTitle(QStringLiteral("Gülümse")));
    QSignalSpy changes(&nowPlaying, &MokuNowPlaying::trackChanged);
    players.removePlayer(vlc);
    clock.runNextTurns();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !nowPlaying.track(); }, 10000));
    const int queries = players.stateQueries();
    clock.advance(std::chrono::seconds(5));
    QTest::qWait(50);
    EXPECT_EQ(changes.count(), 1) << "nothing is republished once the track is gone";
    EXPECT_EQ(players.stateQueries(), queries) << "no player is asked when none runs";
}

// Holds every state query until the test lets it go.
class HeldPlayers : public platform::MemoryMediaPlayers {
public:
    std::optional<MediaPlayerState> state(const QString& player) const override {
        entered.release();
        proceed.acquire();
        return MemoryMediaPlayers::state(player);
    }
    mutable QSemaphore entered;
    mutable QSemaphore proceed;
};

TEST(NowPlayingStop, AQueryInFlightAtStopPublishesNothing) {
    HeldPlayers players;
    core::FakeClock clock;
    auto nowPlaying = std::make_unique<MokuNowPlaying>(players, clock);
    QStringList published;
    QObject::connect(nowPlaying.get(), &MokuNowPlaying::trackChanged, [&] {
        if (nowPlaying->track()) published.append(nowPlaying->track()->title);
    });
    players.setPlayer(vlc, playerState(QStringLiteral("Playing"), QStringLiteral("Eski")));
    nowPlaying->start();
    ASSERT_TRUE(players.entered.tryAcquire(1, 10000));
    nowPlaying->stop();
    players.setPlayer(vlc, playerState(QStringLiteral("Playing"), QStringLiteral("Yeni")));
    players.proceed.release(2);
    nowPlaying->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !published.isEmpty(); }, 10000));
    EXPECT_EQ(published, QStringList{QStringLiteral("Yeni")});
}

TEST_F(NowPlayingTest, PlayPauseFlipsAtOnceAndAPollFollows) {
    nowPlaying.send(MokuNowPlaying::Command::playPause);
    players.setPlayer(spotify, playerState(QStringLiteral("Playing"), QStringLiteral("Gülümse")));
    nowPlaying.start();
    ASSERT_TRUE(waitForTitle(QStringLiteral("Gülümse")));
    EXPECT_TRUE(players.sent().isEmpty()) << "without a track nothing is sent";

    const int timers = clock.pendingTimers();
    nowPlaying.send(MokuNowPlaying::Command::playPause);
    EXPECT_FALSE(nowPlaying.track()->playing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock.pendingTimers() == timers + 1; }, 10000))
        << "the follow-up poll is scheduled once the command has run";
    EXPECT_EQ(players.sent().constFirst(), qMakePair(spotify, MediaCommand::playPause));
    clock.advance(MokuNowPlaying::followUpDelay);
    ASSERT_TRUE(QTest::qWaitFor([&] { return nowPlaying.track()->playing; }, 10000))
        << "the follow-up poll shows the player's real state";

    nowPlaying.send(MokuNowPlaying::Command::next);
    nowPlaying.openPlayer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !players.raised().isEmpty(); }, 10000));
    EXPECT_EQ(players.sent().constLast(), qMakePair(spotify, MediaCommand::next));
    EXPECT_EQ(players.raised(), QStringList{spotify});
}

TEST_F(NowPlayingTest, CoversComeFromFilesAndOnlyForTheCurrentTrack) {
    QTemporaryDir folder;
    const QString coverPath = folder.filePath(QStringLiteral("kapak.png"));
    QImage cover(8, 8, QImage::Format_RGB32);
    cover.fill(Qt::red);
    ASSERT_TRUE(cover.save(coverPath));

    players.setPlayer(vlc, playerState(QStringLiteral("Playing"), QStringLiteral("Gülümse"),
                                       QUrl::fromLocalFile(coverPath).toString()));
    nowPlaying.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !nowPlaying.artwork().isNull(); }, 10000));
    EXPECT_EQ(nowPlaying.artwork().pixelColor(4, 4), QColor(Qt::red));

    players.setPlayer(vlc, playerState(QStringLiteral("Playing"), QStringLiteral("Başka"),
                                       QStringLiteral("http://example.invalid/kapak.png")));
    clock.runNextTurns();
    ASSERT_TRUE(waitForTitle(QStringLiteral("Başka")));
    EXPECT_TRUE(nowPlaying.artwork().isNull()) << "a new track drops the old cover; plain http is never fetched";

    nowPlaying.stop();
    EXPECT_FALSE(nowPlaying.track());
    EXPECT_FALSE(nowPlaying.isRunning());
}

}  // namespace
}  // namespace tavlo::island
