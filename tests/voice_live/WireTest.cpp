#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <numeric>

#include "core/Clock.h"
#include "support/TemporaryEnvironment.h"
#include "voice/live/ZiboLiveWire.h"
#include "voice/live/trace/ZiboLiveTrace.h"
#include "voice_live/LiveFakes.h"

namespace tavlo::voice::live {
namespace {

using namespace std::chrono_literals;

constexpr quint64 kOpenConversation = 7;  // the conversation the wire opens with

class WireTest : public ::testing::Test {
protected:
    WireTest() {
        wire->open(socket, kOpenConversation);
        wire->attach(player);
        wire->setDrained([this] { ++drains; });
    }

    QList<QJsonObject> sent() const {
        QList<QJsonObject> events;
        for (const QByteArray& message : socket->messages()) events.append(QJsonDocument::fromJson(message).object());
        return events;
    }
    QList<int> appendSizes() const {
        QList<int> sizes;
        for (const QJsonObject& event : sent())
            if (event["type"] == "input_audio_buffer.append")
                sizes.append(int(QByteArray::fromBase64(event["audio"].toString().toLatin1()).size()));
        return sizes;
    }
    QStringList traced() {
        trace.waitForWrites();
        QFile file(environment.path() + "/trace/live-2024-05-01.jsonl");
        QStringList kinds;
        if (!file.open(QIODevice::ReadOnly)) return kinds;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty()) kinds.append(QJsonDocument::fromJson(line).object()["kind"].toString());
        return kinds;
    }
    static QByteArray pcm(int bytes) { return QByteArray(bytes, '\x01'); }

    test::TemporaryEnvironment environment;
    core::FakeClock clock;
    ZiboLiveTrace trace{{true, environment.path() + "/trace", clock}};
    std::shared_ptr<ZiboLiveWire> wire = ZiboLiveWire::create({24000, trace, [this] { return clock.uptime(); }});
    std::shared_ptr<test::FakeLiveSocket> socket = std::make_shared<test::FakeLiveSocket>();
    std::shared_ptr<test::FakeAnswerPlayer> player = std::make_shared<test::FakeAnswerPlayer>();
    int drains = 0;
};

TEST_F(WireTest, EarlyMicrophoneAudioKeepsTheNewestTwentySecondsAndFlushesInHalfSecondBatches) {
    // 25 seconds in chunks of 0.1 s (4,800 bytes at 24 kHz).
    for (int i = 0; i < 250; ++i) wire->sendMicrophone(pcm(4800));
    EXPECT_TRUE(socket->messages().isEmpty());
    EXPECT_EQ(wire->earlyBytes(), 960000);
    wire->sendMicrophone(pcm(1000));
    // Whole chunks go: the oldest 4,800 bytes leave for the 1,000 new ones.
    EXPECT_EQ(wire->earlyBytes(), 960000 - 4800 + 1000);

    wire->flushEarly();
    QList<int> sizes = appendSizes();
    const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
    EXPECT_EQ(total, 960000 - 4800 + 1000);
    for (int i = 0; i + 1 < sizes.size(); ++i) EXPECT_GE(sizes[i], 24000) << i;
    EXPECT_LT(sizes.last(), 24000);
    // From now on each chunk goes out by itself.
    wire->sendMicrophone(pcm(2400));
    EXPECT_EQ(appendSizes().last(), 2400);
}

TEST_F(WireTest, AMutedWireDropsTheMicrophoneEvenBeforeReadiness) {
    wire->setMicMuted(true);
    wire->sendMicrophone(pcm(4800));
    EXPECT_EQ(wire->earlyBytes(), 0);
    wire->flushEarly();
    wire->sendMicrophone(pcm(4800));
    EXPECT_TRUE(appendSizes().isEmpty());
    wire->setMicMuted(false);
    wire->sendMicrophone(pcm(4800));
    EXPECT_EQ(appendSizes(), QList<int>{4800});
}

TEST_F(WireTest, AnAnswerWaitsForItsLeadInAndAShortOneForItsEnd) {
    // 5,000 bytes in all: never the 9,600 bytes of lead-in.
    EXPECT_FALSE(wire->play(kOpenConversation, pcm(3000), "a"));
    EXPECT_FALSE(wire->play(kOpenConversation, pcm(2000), "a"));
    EXPECT_TRUE(player->queuedFrames().isEmpty());
    EXPECT_TRUE(wire->isPlaying());
    wire->flushStart(kOpenConversation);
    EXPECT_EQ(player->queuedFrames(), QList<int>{2500});
    EXPECT_EQ(traced(), (QStringList{"audio_answer_begins"}));
    ASSERT_TRUE(player->finishOne());
    EXPECT_EQ(drains, 1);

    // A long answer: held until 0.2 s are there, then straight to the player while anything plays.
    EXPECT_FALSE(wire->play(kOpenConversation, pcm(9598), "b"));
    EXPECT_TRUE(wire->play(kOpenConversation, pcm(2), "b"));
    EXPECT_TRUE(wire->play(kOpenConversation, pcm(4800), "b"));
    EXPECT_EQ(player->queuedFrames(), (QList<int>{4800, 2400}));
    EXPECT_EQ(traced(), (QStringList{"audio_answer_begins", "audio_drained", "audio_answer_begins", "audio_playing"}));
    ASSERT_TRUE(player->finishOne());
    EXPECT_EQ(drains, 1) << "still playing";
    ASSERT_TRUE(player->finishOne());
    EXPECT_EQ(drains, 2);
    EXPECT_FALSE(wire->isPlaying());
    // The same item after the player ran dry: an underrun.
    wire->play(kOpenConversation, pcm(100), "b");
    EXPECT_EQ(traced().mid(4), (QStringList{"audio_drained", "audio_underrun"}));
}

TEST_F(WireTest, AnInterruptionTruncatesAtTheEndOfTheLastBufferHeard) {
    wire->play(kOpenConversation, pcm(9600), "item_1");  // 4,800 frames each
    wire->play(kOpenConversation, pcm(9600), "item_1");
    wire->play(kOpenConversation, pcm(9600), "item_1");
    wire->play(kOpenConversation, pcm(9600), "item_1");
    ASSERT_TRUE(player->finishOne());
    ASSERT_TRUE(player->finishOne());
    ASSERT_TRUE(player->finishOne());
    const std::function<void()> lateCompletion = player->queued.first().second;
    wire->interrupt(kOpenConversation);
    const QJsonObject truncate = sent().last();
    EXPECT_EQ(truncate, QJsonDocument::fromJson(R"({"type":"conversation.item.truncate","item_id":"item_1",
        "content_index":0,"audio_end_ms":600})")
                            .object());
    EXPECT_EQ(player->stops, 1);
    EXPECT_FALSE(wire->isPlaying());
    // The interrupted answer's last completion changes nothing.
    lateCompletion();
    EXPECT_EQ(drains, 0);
    wire->interrupt(kOpenConversation);
    EXPECT_EQ(sent().size(), 1) << "nothing plays: no second truncation";
}

TEST_F(WireTest, TheTruncatedItemsLateDeltasAreDroppedAndANewItemStartsAtZero) {
    wire->play(kOpenConversation, pcm(9600), "item_1");
    ASSERT_TRUE(player->finishOne());
    wire->play(kOpenConversation, pcm(9600), "item_1");
    wire->interrupt(kOpenConversation);
    // Deltas of the cut answer still on the way: never played again.
    EXPECT_FALSE(wire->play(kOpenConversation, pcm(9600), "item_1"));
    EXPECT_FALSE(wire->isPlaying());
    EXPECT_TRUE(player->queuedFrames().isEmpty());
    // The next answer plays, and its truncation counts only its own audio.
    EXPECT_TRUE(wire->play(kOpenConversation, pcm(9600), "item_2"));
    ASSERT_TRUE(player->finishOne());
    wire->play(kOpenConversation, pcm(2400), "item_2");
    wire->interrupt(kOpenConversation);
    EXPECT_EQ(sent().last()["item_id"], "item_2");
    EXPECT_EQ(sent().last()["audio_end_ms"], 200);
}

TEST_F(WireTest, ANewItemResetsTheHeardFramesAndOldBuffersNoLongerCount) {
    wire->play(kOpenConversation, pcm(9600), "a");
    wire->play(kOpenConversation, pcm(9600), "b");  // "a" still queued
    ASSERT_TRUE(player->finishOne());               // the buffer of "a"
    wire->interrupt(kOpenConversation);
    EXPECT_EQ(sent().last()["item_id"], "b");
    EXPECT_EQ(sent().last()["audio_end_ms"], 0);
}

TEST_F(WireTest, AnInterruptionOfTheLeadInAloneTruncatesAtZero) {
    wire->play(kOpenConversation, pcm(4000), "lead");
    wire->interrupt(kOpenConversation);
    EXPECT_EQ(sent().last()["audio_end_ms"], 0);
    EXPECT_EQ(sent().last()["item_id"], "lead");
    wire->flushStart(kOpenConversation);
    EXPECT_TRUE(player->queuedFrames().isEmpty());
}

TEST_F(WireTest, CompletionsAfterCloseAreStaleAndTheWireStartsOver) {
    wire->play(kOpenConversation, pcm(9600), "a");
    const std::function<void()> lateCompletion = player->queued.first().second;
    wire->close();
    EXPECT_EQ(socket->closes, 1);
    EXPECT_EQ(player->stops, 1);
    EXPECT_FALSE(wire->isPlaying());
    lateCompletion();
    EXPECT_EQ(drains, 0);
    // Nothing goes out without a socket, and the microphone waits again.
    wire->send(QJsonObject{{"type", "response.create"}});
    wire->sendMicrophone(pcm(10));
    EXPECT_EQ(wire->earlyBytes(), 10);
    EXPECT_TRUE(socket->messages().isEmpty());
}

TEST_F(WireTest, AnotherConversationsAnswerIsRefusedAndANewOneStartsSilent) {
    wire->play(kOpenConversation, pcm(4000), "old");  // lead-in held back
    wire->close();
    // Between two conversations, with no player: nothing is held for the next one.
    EXPECT_FALSE(wire->play(kOpenConversation, pcm(4000), "old"));
    const auto next = std::make_shared<test::FakeLiveSocket>();
    const auto nextPlayer = std::make_shared<test::FakeAnswerPlayer>();
    wire->attach(nextPlayer);
    wire->open(next, kOpenConversation + 1);
    EXPECT_FALSE(wire->isPlaying());
    EXPECT_FALSE(wire->play(kOpenConversation, pcm(9600), "old"));
    wire->flushStart(kOpenConversation);
    wire->interrupt(kOpenConversation);
    EXPECT_EQ(nextPlayer->scheduled, 0);
    EXPECT_EQ(nextPlayer->stops, 0);
    EXPECT_TRUE(next->messages().isEmpty());
    // Its own answer plays from its first byte, and its own interruption truncates it.
    EXPECT_TRUE(wire->play(kOpenConversation + 1, pcm(9600), "new"));
    EXPECT_EQ(nextPlayer->queuedFrames(), QList<int>{4800});
    wire->interrupt(kOpenConversation + 1);
    ASSERT_EQ(next->messages().size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(next->messages().first()).object()["item_id"], "new");
}

TEST_F(WireTest, LevelsAreReportedAtMostTenTimesASecond) {
    EXPECT_TRUE(wire->shouldReportLevel());
    EXPECT_FALSE(wire->shouldReportLevel());
    clock.advance(99ms);
    EXPECT_FALSE(wire->shouldReportLevel());
    clock.advance(1ms);
    EXPECT_TRUE(wire->shouldReportLevel());
}

}  // namespace
}  // namespace tavlo::voice::live
