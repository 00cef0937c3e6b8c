#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "platform/linux/QtNetworkPathMonitor.h"
#include "support/DBusMock.h"

using namespace tavlo;
using test::DBusMock;

namespace {

// NetworkManager's global state: 70 is fully connected, 20 disconnected.
constexpr uint connectedGlobally = 70;
constexpr uint disconnected = 20;

TEST(QtNetworkPathMonitorTest, FollowsNetworkManagersConnectionState) {
    DBusMock networkManager(DBusMock::Bus::system, {QStringLiteral("-t"), QStringLiteral("networkmanager")},
                            QStringLiteral("org.freedesktop.NetworkManager"));
    ASSERT_TRUE(networkManager.ok());
    auto setState = [&](uint state) {
        const QDBusMessage reply =
            networkManager.call(QStringLiteral("/org/freedesktop/NetworkManager"), tavlo::test::kMockInterface,
                                QStringLiteral("SetGlobalConnectionState"), {state});
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    };
    setState(connectedGlobally);

    platform::QtNetworkPathMonitor monitor;
    QList<platform::NetworkPath> paths;
    QObject::connect(&monitor, &platform::NetworkPathMonitor::pathChanged,
                     [&](const platform::NetworkPath& path) { paths << path; });
    monitor.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !paths.isEmpty() && paths.last().satisfied; }, 10'000));
    EXPECT_FALSE(paths.last().constrained);

    setState(disconnected);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !paths.last().satisfied; }, 10'000));

    // Stopped: later changes are not reported. A second monitor seeing the
    // change shows it has reached this process.
    monitor.stop();
    const qsizetype reported = paths.size();
    setState(connectedGlobally);
    platform::QtNetworkPathMonitor witness;
    bool witnessed = false;
    QObject::connect(&witness, &platform::NetworkPathMonitor::pathChanged,
                     [&](const platform::NetworkPath& path) { witnessed = path.satisfied; });
    witness.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return witnessed; }, 10'000));
    EXPECT_EQ(paths.size(), reported);
}

}  // namespace
