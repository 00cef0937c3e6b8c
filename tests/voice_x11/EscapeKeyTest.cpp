#include <QSignalSpy>

#include "platform/linux/X11EscapeKey.h"
#include "support/XTestClient.h"
#include "voice/HubFixture.h"

namespace tavlo::test {
namespace {

constexpr xcb_keysym_t escape = 0xff1b;
constexpr xcb_keysym_t letterA = 0x61;

TEST(X11EscapeKey, ReportsEscapeFromAnotherClientOnceStarted) {
    XTestClient typist;
    ASSERT_TRUE(typist.ok());
    const xcb_keycode_t escapeCode = typist.keycode(escape);
    ASSERT_NE(escapeCode, 0);
    platform::X11EscapeKey key;
    QSignalSpy presses(&key, &platform::EscapeKey::pressed);
    typist.tapKey(escapeCode);
    QTest::qWait(200);
    EXPECT_TRUE(presses.isEmpty()) << "nothing before start";

    key.start();
    typist.tapKey(typist.keycode(letterA));
    typist.tapKey(escapeCode);
    ASSERT_TRUE(QTest::qWaitFor([&] { return presses.count() == 1; }, 10000));
    QTest::qWait(200);
    EXPECT_EQ(presses.count(), 1) << "the other key and the master device's copy count for nothing";
}

class EscapeHubTest : public HubTest {};

TEST_F(EscapeHubTest, EscapeInAnotherProgramEndsAHandsFreeSession) {
    XTestClient typist;
    ASSERT_TRUE(typist.ok());
    platform::X11EscapeKey key;
    QSignalSpy presses(&key, &platform::EscapeKey::pressed);
    voice::MokuVoice realHub(voice::MokuVoiceEnvironment{clock, clock, *preferences, api, [] { return true; },
                                                         assistant, neighbours, sleepAndLock, key, recorders,
                                                         temporary.filePath("history"), temporary.filePath("tmp")});
    realHub.toggleSession();
    ASSERT_TRUE(realHub.sessionActive());
    typist.tapKey(typist.keycode(escape));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !realHub.sessionActive(); }, 10000));
    EXPECT_EQ(realHub.phase(), voice::MokuVoice::Phase::idle);
    EXPECT_TRUE(recordingFolders().isEmpty());

    ASSERT_TRUE(realHub.submitText("soru"));
    typist.tapKey(typist.keycode(escape));
    ASSERT_TRUE(QTest::qWaitFor([&] { return presses.count() == 2; }, 10000));
    EXPECT_EQ(realHub.phase(), voice::MokuVoice::Phase::thinking) << "no session, nothing to end";
}

}  // namespace
}  // namespace tavlo::test
