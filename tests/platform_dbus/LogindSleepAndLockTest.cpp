#include <gtest/gtest.h>

#include <unistd.h>
#include <QDBusConnection>
#include <QSignalSpy>
#include <QTest>

#include "platform/linux/LogindSleepAndLock.h"
#include "support/SessionDaemons.h"

using namespace tavlo;

namespace {

const QString login1Path = QStringLiteral("/org/freedesktop/login1");

class LogindSleepAndLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(daemons.ok());
        // Our own session and another user's, so a lock elsewhere can be told apart.
        for (const auto& [id, uid] : {std::pair{QStringLiteral("c1"), uint(getuid())}, {QStringLiteral("c2"), 4242u}}) {
            const QDBusMessage added =
                daemons.logind.call(login1Path, tavlo::test::kMockInterface, QStringLiteral("AddSession"),
                                    {id, QStringLiteral("seat0"), uid, QStringLiteral("user") + id, true});
            ASSERT_EQ(added.type(), QDBusMessage::ReplyMessage) << added.errorMessage().toStdString();
        }
        qputenv("XDG_SESSION_ID", "c1");
    }
    void TearDown() override { qunsetenv("XDG_SESSION_ID"); }

    void lockSession(const QString& id, const QString& method) {
        daemons.logind.call(QStringLiteral("/org/freedesktop/login1/session/") + id,
                            QStringLiteral("org.freedesktop.login1.Session"), method);
    }
    void setScreenSaver(bool active) { daemons.setScreenSaverActive(active); }

    test::SessionDaemons daemons;
};

TEST_F(LogindSleepAndLockTest, PrepareForSleepBecomesSleepAndWake) {
    platform::LogindSleepAndLock facility(QDBusConnection::systemBus(), QDBusConnection::sessionBus());
    QSignalSpy sleeps(&facility, &platform::SleepAndLock::willSleep);
    QSignalSpy wakes(&facility, &platform::SleepAndLock::didWake);

    daemons.prepareForSleep(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sleeps.count() == 1; }, 10'000));
    EXPECT_EQ(wakes.count(), 0);

    daemons.prepareForSleep(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wakes.count() == 1; }, 10'000));
    EXPECT_EQ(sleeps.count(), 1);
}

TEST_F(LogindSleepAndLockTest, OwnSessionAndScreenSaverLockOnceEach) {
    platform::LogindSleepAndLock facility(QDBusConnection::systemBus(), QDBusConnection::sessionBus());
    QSignalSpy locks(&facility, &platform::SleepAndLock::screenLocked);
    QSignalSpy unlocks(&facility, &platform::SleepAndLock::screenUnlocked);

    // The session is looked up asynchronously: lock until the facility listens.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            lockSession(QStringLiteral("c1"), QStringLiteral("Lock"));
            return QTest::qWaitFor([&] { return locks.count() > 0; }, 200);
        },
        10'000));
    EXPECT_EQ(locks.count(), 1);

    // The screen saver reporting the same lock adds nothing.
    setScreenSaver(true);
    lockSession(QStringLiteral("c1"), QStringLiteral("Unlock"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return unlocks.count() == 1; }, 10'000));
    EXPECT_EQ(locks.count(), 1);

    // Another user's session is not ours: a later signal from logind arrives
    // after its lock would have.
    QSignalSpy sleeps(&facility, &platform::SleepAndLock::willSleep);
    lockSession(QStringLiteral("c2"), QStringLiteral("Lock"));
    daemons.prepareForSleep(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sleeps.count() == 1; }, 10'000));
    EXPECT_EQ(locks.count(), 1);

    setScreenSaver(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return locks.count() == 2; }, 10'000));
    setScreenSaver(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return unlocks.count() == 2; }, 10'000));
    EXPECT_EQ(locks.count(), 2);
}

// A lock screen may set only logind's hint, and a session may be locked before the program starts.
TEST_F(LogindSleepAndLockTest, TheSessionsLockedHintLocksAndUnlocks) {
    const QString session = QStringLiteral("/org/freedesktop/login1/session/c1");
    const auto setHint = [&](bool locked) {
        const QDBusMessage reply = daemons.logind.call(session, QStringLiteral("org.freedesktop.login1.Session"),
                                                       QStringLiteral("SetLockedHint"), {locked});
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    };
    setHint(true);
    platform::LogindSleepAndLock facility(QDBusConnection::systemBus(), QDBusConnection::sessionBus());
    QSignalSpy locks(&facility, &platform::SleepAndLock::screenLocked);
    QSignalSpy unlocks(&facility, &platform::SleepAndLock::screenUnlocked);
    ASSERT_TRUE(QTest::qWaitFor([&] { return locks.count() == 1; }, 10'000));

    setHint(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return unlocks.count() == 1; }, 10'000));
    setHint(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return locks.count() == 2; }, 10'000));
    EXPECT_EQ(unlocks.count(), 1);
}

}  // namespace
