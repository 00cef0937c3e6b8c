#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "core/Localization.h"
#include "voice_live/LiveSessionFixture.h"
#include "voice_live/StallingProxy.h"

namespace tavlo::voice::live {
namespace {

using namespace std::chrono_literals;
using test::LiveSessionTest;

constexpr qint64 kMegabyte = 1024 * 1024;
// Base64 of 24 kHz PCM16 in its JSON event: what a second of microphone audio costs on the wire.
constexpr qint64 kWireBytesPerAudioSecond = 64000;
// Megabytes take a while to cross a loaded machine's loopback under the sanitizers: at a
// load of 50 on eight cores, seventeen of them took over 30 s.
constexpr int kLargeMessageWaitMs = 120000;

QString lostConnection() {
    return core::localized("Canlı sohbet bağlantısı koptu. Yeniden başlatmak için mikrofona dokun.");
}

QString deltaOf(qint64 bytes) {
    return QStringLiteral(R"({"type":"response.output_audio.delta","item_id":"big","delta":")") + QString(bytes, u'A') +
           QStringLiteral(R"("})");
}

struct Oversized {
    const char* how;
    quint64 frameBytes;  // how the script cuts its message
};

TEST_F(LiveSessionTest, AMessageOverTheSizeLimitEndsTheConversationAsALostConnection) {
    const QList<Oversized> rows{{"in many frames", 512 * 1024}, {"in one frame", 64 * kMegabyte}};
    for (qsizetype ended = 0; ended < rows.size(); ++ended) {
        const Oversized& row = rows[ended];
        SCOPED_TRACE(row.how);
        readySession();
        script.setOutgoingFrameSize(row.frameBytes);
        // Two megabytes of answer audio are an ordinary, if long, event.
        script.send(deltaOf(2 * kMegabyte));
        ASSERT_TRUE(QTest::qWaitFor([&] { return session->phase() == Phase::speaking; }, kLargeMessageWaitMs));
        script.send(deltaOf(17 * kMegabyte));
        ASSERT_TRUE(QTest::qWaitFor([&] { return session->phase() == Phase::idle; }, kLargeMessageWaitMs));
        EXPECT_EQ(session->error(), lostConnection());
        ASSERT_TRUE(script.waitForNoConnection());
        EXPECT_EQ(traceLinesOf("connection_failed").size(), ended + 1);
    }
}

TEST_F(LiveSessionTest, AServiceThatStopsTakingAudioEndsTheConversationAsALostConnection) {
    test::StallingProxy proxy(quint16(script.url().port()));
    session = std::make_unique<ZiboLiveSession>(environmentFor(proxy.url("ws")));
    readySession();
    const qint64 beforeStall = proxy.passedOn();
    proxy.stall();
    // The microphone: a burst that fills what the network holds, then 50 ms chunks in real time.
    const QByteArray chunk(2400, '\x01');
    for (int i = 0; i < 60; ++i) audio.speak(chunk);
    QTimer microphone;
    QObject::connect(&microphone, &QTimer::timeout, [&] { audio.speak(chunk); });
    microphone.start(50);
    QElapsedTimer stalled;
    stalled.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return session->phase() == Phase::idle; }, 15000));
    microphone.stop();
    EXPECT_LT(stalled.elapsed(), 10000) << "a few seconds of audio wait, no more";
    EXPECT_EQ(session->error(), lostConnection());
    ASSERT_TRUE(waitUntil([&] { return endReports().size() == 1; }));

    // What still reaches the service once it takes again is the little the network held.
    proxy.resume();
    ASSERT_TRUE(waitUntil([&] { return proxy.clientGone(); }));
    EXPECT_LT(proxy.passedOn() - beforeStall, 12 * kWireBytesPerAudioSecond);
}

}  // namespace
}  // namespace tavlo::voice::live
