#include <gtest/gtest.h>

#include <QDirIterator>
#include <QRandomGenerator>
#include <QTimer>
#include <condition_variable>
#include <mutex>

#include "voice_live/LiveSessionFixture.h"

namespace tavlo::voice::live {
namespace {

using namespace std::chrono_literals;
using test::LiveSessionTest;

// Threads of this process that carry a realtime socket.
int socketThreads() {
    int count = 0;
    QDirIterator tasks(QStringLiteral("/proc/self/task"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (tasks.hasNext()) {
        QFile name(tasks.next() + QStringLiteral("/comm"));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "live-socket") ++count;
    }
    return count;
}

QJsonObject answerDelta(const QString& item) {
    static const QString audio = QString::fromLatin1(QByteArray(4800, '\x10').toBase64());
    return {{"type", "response.output_audio.delta"}, {"item_id", item}, {"delta", audio}};
}

class ConversationEndTest : public LiveSessionTest {
protected:
    QStringList truncatedItems() const {
        QStringList items;
        for (const QJsonObject& event : eventsOf("conversation.item.truncate"))
            items.append(event["item_id"].toString());
        return items;
    }
};

TEST_F(ConversationEndTest, EndingWhileTheSocketsThreadInterruptsClosesTheSocketAndEndsTheThread) {
    readySession();
    std::mutex lock;
    std::condition_variable changed;
    bool interrupting = false;
    bool ended = false;
    // Holds the socket's thread inside the wire's interruption until the conversation has ended on the main thread.
    audio.player->onStop = [&] {
        if (QThread::currentThread() == qApp->thread()) return;
        std::unique_lock held(lock);
        interrupting = true;
        changed.notify_all();
        changed.wait_for(held, 5s, [&] { return ended; });
    };
    serverSends(answerDelta("item_1"));
    serverSends(answerDelta("item_1"));
    ASSERT_TRUE(waitUntil([&] { return session->phase() == Phase::speaking; }));
    serverSends({{"type", "input_audio_buffer.speech_started"}});
    script.flush();  // the main thread waits below without its event loop
    {
        std::unique_lock held(lock);
        ASSERT_TRUE(changed.wait_for(held, 5s, [&] { return interrupting; }));
    }
    session->stop();
    {
        const std::lock_guard held(lock);
        ended = true;
    }
    changed.notify_all();

    ASSERT_TRUE(script.waitForNoConnection());
    EXPECT_EQ(script.closeFrames(), QList<int>{1000});
    EXPECT_TRUE(waitUntil([] { return socketThreads() == 0; }));
}

// The old connection's thread still hands out what it has read after the conversation ended:
// an answer and the user's speech cutting into it, arriving as the next conversation starts.
TEST_F(ConversationEndTest, WhatTheOldConnectionStillHandsOutNeitherPlaysNorTruncatesInTheNextConversation) {
    readySession();
    std::mutex lock;
    std::condition_variable changed;
    int held = 0;
    int released = 0;
    // Holds the socket's thread in each interruption until the test lets it go.
    const auto holdInterruptions = [&] {
        if (QThread::currentThread() == qApp->thread()) return;
        std::unique_lock guard(lock);
        const int mine = ++held;
        changed.notify_all();
        changed.wait_for(guard, 5s, [&] { return released >= mine; });
    };
    const auto waitUntilHeld = [&](int count) {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, 5s, [&] { return held >= count; });
    };
    const auto release = [&] {
        const std::lock_guard guard(lock);
        ++released;
        changed.notify_all();
    };
    const std::shared_ptr<test::FakeAnswerPlayer> firstPlayer = audio.player;
    firstPlayer->onStop = holdInterruptions;
    serverSends(answerDelta("item_1"));
    serverSends(answerDelta("item_1"));
    ASSERT_TRUE(waitUntil([&] { return session->phase() == Phase::speaking; }));
    serverSends({{"type", "input_audio_buffer.speech_started"}});
    script.flush();
    ASSERT_TRUE(waitUntilHeld(1));
    // While the thread is held, the rest piles up and is read in one go: a second answer
    // cut in its turn (held there), then a third with the user's speech after it.
    for (const QString& item : {QStringLiteral("item_2"), QStringLiteral("item_3")}) {
        serverSends(answerDelta(item));
        serverSends(answerDelta(item));
        serverSends({{"type", "input_audio_buffer.speech_started"}});
    }
    script.flush();
    release();
    ASSERT_TRUE(waitUntilHeld(2));

    session->stop();
    readySession();
    const std::shared_ptr<test::FakeAnswerPlayer> secondPlayer = audio.player;
    ASSERT_NE(secondPlayer, firstPlayer);
    release();
    // The old connection's close goes out once its thread has handed out what it read.
    ASSERT_TRUE(waitUntil([&] { return script.closeFrames().size() == 1; }));
    EXPECT_EQ(secondPlayer->scheduled, 0) << "the new conversation is silent until its own answer";
    EXPECT_EQ(secondPlayer->stops, 0);

    serverSends(answerDelta("item_4"));
    serverSends(answerDelta("item_4"));
    ASSERT_TRUE(waitUntil([&] { return session->phase() == Phase::speaking; }));
    EXPECT_EQ(secondPlayer->queuedFrames(), QList<int>{4800});
    serverSends({{"type", "input_audio_buffer.speech_started"}});
    ASSERT_TRUE(waitUntil([&] { return truncatedItems().contains("item_4"); }));
    settle();
    // The second answer's truncation went to its own connection, closed by then.
    EXPECT_EQ(truncatedItems(), (QStringList{"item_1", "item_4"}));
}

// Start, a flood of answer audio with the user's speech cutting in, and the end at a moment
// of the test's choosing: whatever the socket's thread is doing then, the server gets its
// close frame and the thread ends.
TEST_F(ConversationEndTest, ConversationsEndedAmidAnswerAudioAndBargeInsAlwaysCloseCleanly) {
    constexpr int kCycles = 16;
    QRandomGenerator stops(49);
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        readySession();
        int burst = 0;
        QTimer flood;
        QObject::connect(&flood, &QTimer::timeout, [&] {
            const QString item = QStringLiteral("item_%1_%2").arg(cycle).arg(++burst);
            serverSends(answerDelta(item));
            serverSends(answerDelta(item));
            serverSends({{"type", "input_audio_buffer.speech_started"}});
        });
        flood.start(2);
        QTest::qWait(50 + int(stops.bounded(400)));
        session->stop();
        flood.stop();
        ASSERT_TRUE(script.waitForNoConnection()) << "cycle " << cycle;
        ASSERT_EQ(session->phase(), Phase::idle);
    }
    EXPECT_EQ(script.closeFrames(), QList<int>(kCycles, 1000));
    EXPECT_EQ(script.endedConnections(), kCycles);
    EXPECT_TRUE(waitUntil([] { return socketThreads() == 0; }));
}

}  // namespace
}  // namespace tavlo::voice::live
