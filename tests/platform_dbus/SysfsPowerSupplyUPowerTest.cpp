#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/linux/SysfsPowerSupply.h"
#include "support/DBusMock.h"

using namespace tavlo;
using test::DBusMock;

TEST(SysfsPowerSupplyUPowerTest, UPowerDeviceChangesAreReported) {
    DBusMock upower(DBusMock::Bus::system, {QStringLiteral("-t"), QStringLiteral("upower")},
                    QStringLiteral("org.freedesktop.UPower"));
    ASSERT_TRUE(upower.ok());
    QTemporaryDir root;
    platform::SysfsPowerSupply supply(root.path(), QDBusConnection::systemBus());
    QSignalSpy changes(&supply, &platform::PowerSupply::changed);

    const QDBusMessage added = upower.call(
        QStringLiteral("/org/freedesktop/UPower"), tavlo::test::kMockInterface, QStringLiteral("AddDischargingBattery"),
        {QStringLiteral("mock_BAT"), QStringLiteral("Mock Battery"), 30.0, qlonglong(1200)});
    ASSERT_EQ(added.type(), QDBusMessage::ReplyMessage) << added.errorMessage().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.count() >= 1; }, 10'000));

    const int before = changes.count();
    const QString device = added.arguments().value(0).toString();
    const QVariantMap properties{{QStringLiteral("Percentage"), 20.0}};
    const QDBusMessage changed =
        upower.call(QStringLiteral("/org/freedesktop/UPower"), tavlo::test::kMockInterface,
                    QStringLiteral("SetDeviceProperties"), {QVariant::fromValue(QDBusObjectPath(device)), properties});
    ASSERT_EQ(changed.type(), QDBusMessage::ReplyMessage) << changed.errorMessage().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes.count() > before; }, 10'000));
}
