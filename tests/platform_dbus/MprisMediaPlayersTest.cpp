#include <gtest/gtest.h>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTest>

#include "platform/linux/MprisMediaPlayers.h"
#include "support/DBusMock.h"

namespace tavlo::platform {
namespace {

const QString playerPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// A small MPRIS player on the private session bus, played by dbusmock.
class FakePlayer {
public:
    explicit FakePlayer(const QString& name)
        : mock(test::DBusMock::Bus::session, {name, playerPath, playerInterface}, name) {}

    int calls(const QString& method) {
        const QDBusMessage reply =
            mock.call(playerPath, tavlo::test::kMockInterface, QStringLiteral("GetMethodCalls"), {method});
        if (reply.type() != QDBusMessage::ReplyMessage) return -1;
        const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
        int count = 0;
        list.beginArray();
        while (!list.atEnd()) {
            list.beginStructure();
            quint64 time;
            QString name;
            list >> time >> name;
            list.beginArray();
            while (!list.atEnd()) {
                QDBusVariant argument;
                list >> argument;
            }
            list.endArray();
            list.endStructure();
            ++count;
        }
        list.endArray();
        return count;
    }

    test::DBusMock mock;
};

TEST(MprisMediaPlayers, ReadsAPlayersTrackAndSendsItCommands) {
    FakePlayer spotify(QStringLiteral("org.mpris.MediaPlayer2.spotify"));
    ASSERT_TRUE(spotify.mock.ok());
    for (const char* method : {"PlayPause", "Next", "Previous"})
        ASSERT_EQ(spotify.mock
                      .call(playerPath, tavlo::test::kMockInterface, QStringLiteral("AddMethod"),
                            {playerInterface, QString::fromLatin1(method), QString(), QString(), QString()})
                      .type(),
                  QDBusMessage::ReplyMessage);
    const QVariantMap metadata{{QStringLiteral("xesam:title"), QStringLiteral("Gülümse")},
                               {QStringLiteral("xesam:artist"), QStringList{QStringLiteral("Sezen Aksu")}},
                               {QStringLiteral("mpris:length"), qlonglong(215'000'000)},
                               {QStringLiteral("mpris:artUrl"), QStringLiteral("https://covers.example/g.jpg")}};
    const QVariantMap properties{{QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")},
                                 {QStringLiteral("Metadata"), metadata},
                                 {QStringLiteral("Position"), qlonglong(12'500'000)}};
    ASSERT_EQ(spotify.mock
                  .call(playerPath, tavlo::test::kMockInterface, QStringLiteral("AddProperties"),
                        {playerInterface, properties})
                  .type(),
              QDBusMessage::ReplyMessage);
    ASSERT_EQ(
        spotify.mock
            .call(playerPath, tavlo::test::kMockInterface, QStringLiteral("AddMethod"),
                  {QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Raise"), QString(), QString(), QString()})
            .type(),
        QDBusMessage::ReplyMessage);

    MprisMediaPlayers players;
    EXPECT_TRUE(players.running().contains(QStringLiteral("org.mpris.MediaPlayer2.spotify")));
    const std::optional<MediaPlayerState> state = players.state(QStringLiteral("org.mpris.MediaPlayer2.spotify"));
    ASSERT_TRUE(state);
    EXPECT_EQ(*state,
              (MediaPlayerState{QStringLiteral("Playing"), QStringLiteral("Gülümse"), QStringLiteral("Sezen Aksu"),
                                12.5, 215, QStringLiteral("https://covers.example/g.jpg")}));
    EXPECT_FALSE(players.state(QStringLiteral("org.mpris.MediaPlayer2.absent")));

    players.send(QStringLiteral("org.mpris.MediaPlayer2.spotify"), MediaCommand::playPause);
    players.send(QStringLiteral("org.mpris.MediaPlayer2.spotify"), MediaCommand::next);
    players.raise(QStringLiteral("org.mpris.MediaPlayer2.spotify"));
    EXPECT_EQ(spotify.calls(QStringLiteral("PlayPause")), 1);
    EXPECT_EQ(spotify.calls(QStringLiteral("Next")), 1);
    EXPECT_EQ(spotify.calls(QStringLiteral("Previous")), 0);
    EXPECT_EQ(spotify.calls(QStringLiteral("Raise")), 1);
}

// Players that come, change and go are announced; nothing is asked in between.
TEST(MprisMediaPlayers, AnnouncesPlayersThatComeChangeAndGo) {
    MprisMediaPlayers players;
    int changes = 0;
    players.watchChanges([&] { ++changes; });
    {
        FakePlayer vlc(QStringLiteral("org.mpris.MediaPlayer2.vlc"));
        ASSERT_TRUE(vlc.mock.ok());
        ASSERT_TRUE(QTest::qWaitFor([&] { return changes > 0; }, 10000)) << "a player started";
        int before = changes;
        vlc.mock.emitSignal(playerPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                            QStringLiteral("PropertiesChanged"), QStringLiteral("sa{sv}as"),
                            {playerInterface, QVariantMap{{QStringLiteral("PlaybackStatus"), QStringLiteral("Paused")}},
                             QStringList()});
        EXPECT_TRUE(QTest::qWaitFor([&] { return changes > before; }, 10000)) << "a player changed";
        before = changes;
        // Another interface's properties are not the player's state.
        vlc.mock.emitSignal(playerPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                            QStringLiteral("PropertiesChanged"), QStringLiteral("sa{sv}as"),
                            {QStringLiteral("org.mpris.MediaPlayer2.TrackList"), QVariantMap{}, QStringList()});
        QTest::qWait(300);
        EXPECT_EQ(changes, before);
    }
    const int before = changes;
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes > before; }, 10000)) << "a player quit";

    players.watchChanges({});
    const int stopped = changes;
    FakePlayer other(QStringLiteral("org.mpris.MediaPlayer2.other"));
    ASSERT_TRUE(other.mock.ok());
    QTest::qWait(300);
    EXPECT_EQ(changes, stopped) << "nothing once the watch ended";
}

}  // namespace
}  // namespace tavlo::platform
