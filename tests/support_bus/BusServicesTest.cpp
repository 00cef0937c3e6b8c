#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QDir>

#include "support/DBusMock.h"
#include "support/PrivateSessionBus.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::test {
namespace {

const QString kName = QStringLiteral("org.example.TavloMocked");
const QString kPath = QStringLiteral("/org/example/TavloMocked");

// This test's own connection takes the mock's name first, as the last test's mock held it.
::testing::AssertionResult holdTheName(QDBusConnectionInterface::ServiceReplacementOptions replacement) {
    QDBusConnectionInterface* names = QDBusConnection::sessionBus().interface();
    if (names == nullptr) return ::testing::AssertionFailure() << "no session bus";
    if (names->registerService(kName, QDBusConnectionInterface::DontQueueService, replacement).value() !=
        QDBusConnectionInterface::ServiceRegistered)
        return ::testing::AssertionFailure() << "the name is taken";
    return ::testing::AssertionSuccess();
}

// A mock started while its name still has another owner (as when the bus has not yet seen the previous test's mock
// go) is up only once it owns the name itself; stopped, it leaves the name free for the next test's mock.
TEST(DBusMockTest, IsUpOnceItOwnsItsNameItselfAndLeavesTheNameFree) {
    // The earlier owner gives the name up to the mock, as dbusmock asks.
    ASSERT_TRUE(holdTheName(QDBusConnectionInterface::AllowReplacement));
    QDBusConnectionInterface* names = QDBusConnection::sessionBus().interface();
    {
        DBusMock mock(DBusMock::Bus::session, {kName, kPath, kName}, kName);
        ASSERT_TRUE(mock.ok());
        EXPECT_NE(names->serviceOwner(kName).value(), QDBusConnection::sessionBus().baseService())
            << "up while the earlier owner still held the name";
        EXPECT_EQ(mock.call(kPath, kMockInterface, QStringLiteral("AddMethod"),
                            {kName, QStringLiteral("Ping"), QString(), QString(), QString()})
                      .type(),
                  QDBusMessage::ReplyMessage);
    }
    EXPECT_FALSE(names->isServiceRegistered(kName).value()) << "the name is still held after the mock stopped";
}

// An owner that does not give its name up keeps it: the mock never comes up, and says so at once.
TEST(DBusMockTest, IsNotUpWhileAnotherOwnerKeepsItsName) {
    ASSERT_TRUE(holdTheName(QDBusConnectionInterface::DontAllowReplacement));
    {
        DBusMock mock(DBusMock::Bus::session, {kName, kPath, kName}, kName);
        EXPECT_FALSE(mock.ok());
    }
    EXPECT_TRUE(QDBusConnection::sessionBus().interface()->unregisterService(kName).value());
}

// A private bus's socket is named whatever the temporary folder is: a long one leaves no room for its name.
TEST(PrivateSessionBusTest, StartsUnderALongTemporaryFolder) {
    TemporaryEnvironment environment;
    const QString longFolder = environment.path() + QStringLiteral("/") + QString(160, u'x');
    ASSERT_TRUE(QDir().mkpath(longFolder));
    environment.set("TMPDIR", longFolder.toUtf8());
    PrivateSessionBus bus({});
    ASSERT_TRUE(bus.ok());
    EXPECT_TRUE(bus.connection().interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")).value());
    EXPECT_EQ(QDir(longFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList())
        << "the bus's folder lies in the temporary folder";
}

}  // namespace
}  // namespace tavlo::test
