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

class ConversationEndTest : public LiveSessionTest {};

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
