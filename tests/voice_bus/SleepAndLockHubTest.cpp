#include <QDBusConnection>

#include "platform/linux/LogindSleepAndLock.h"
#include "support/SessionDaemons.h"
#include "voice/HubFixture.h"

namespace tavlo::test {
namespace {

// The hub on the real logind reader, with logind and the screen saver played by python3-dbusmock.
class SleepAndLockHubTest : public HubTest {
protected:
    void SetUp() override { ASSERT_TRUE(daemons.ok()); }

    SessionDaemons daemons;
    platform::LogindSleepAndLock facility{QDBusConnection::systemBus(), QDBusConnection::sessionBus()};
    voice::MokuVoice realHub{voice::MokuVoiceEnvironment{clock, clock, *preferences, api, [] { return true; },
                                                         assistant, neighbours, facility, escapeKey, recorders,
                                                         temporary.filePath("history"), temporary.filePath("tmp")}};
};

TEST_F(SleepAndLockHubTest, SleepStopsASessionAndTheScreenSaverStopsARequest) {
    realHub.toggleSession();
    ASSERT_TRUE(realHub.sessionActive());
    daemons.prepareForSleep(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !realHub.sessionActive(); }, 10000));
    EXPECT_EQ(realHub.phase(), voice::MokuVoice::Phase::idle);
    EXPECT_TRUE(recordingFolders().isEmpty());

    ASSERT_TRUE(realHub.submitText("soru"));
    daemons.setScreenSaverActive(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return realHub.phase() == voice::MokuVoice::Phase::idle; }, 10000));
    ASSERT_FALSE(realHub.messages().isEmpty());
    EXPECT_EQ(realHub.messages().last().text, "Yanıt beklemeyi durdurdum.");
}

}  // namespace
}  // namespace tavlo::test
