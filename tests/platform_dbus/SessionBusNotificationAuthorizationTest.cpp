#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTest>
#include <memory>
#include <optional>

#include "platform/linux/SessionBusNotificationAuthorization.h"
#include "support/DBusMock.h"
#include "support/PrivateSessionBus.h"

namespace tavlo::platform {
namespace {

std::optional<bool> readAuthorization(SessionBusNotificationAuthorization& authorization) {
    std::optional<bool> answer;
    authorization.read([&answer](bool authorized) { answer = authorized; });
    EXPECT_TRUE(QTest::qWaitFor([&answer] { return answer.has_value(); }, 5000));
    return answer;
}

// Notifications reach the user exactly while a notification service owns its name.
TEST(SessionBusNotificationAuthorizationTest, AuthorizedWhileANotificationServiceRuns) {
    SessionBusNotificationAuthorization authorization;
    EXPECT_EQ(readAuthorization(authorization), false);
    {
        auto daemon = std::make_unique<test::DBusMock>(
            test::DBusMock::Bus::session, QStringList{QStringLiteral("-t"), QStringLiteral("notification_daemon")},
            QStringLiteral("org.freedesktop.Notifications"));
        ASSERT_TRUE(daemon->ok());
        EXPECT_EQ(readAuthorization(authorization), true);
    }
    EXPECT_EQ(readAuthorization(authorization), false);
}

const QString kNotificationService = QStringLiteral("org.freedesktop.Notifications");

// A notification the way a program sends one, which makes the bus start the service first where it can.
QDBusMessage sendNotification(const QDBusConnection& bus) {
    QDBusMessage notify =
        QDBusMessage::createMethodCall(kNotificationService, QStringLiteral("/org/freedesktop/Notifications"),
                                       kNotificationService, QStringLiteral("Notify"));
    notify << QStringLiteral("tavlo") << 0u << QString() << QStringLiteral("Zibo") << QStringLiteral("Merhaba")
           << QStringList() << QVariantMap() << -1;
    return bus.call(notify, QDBus::Block, 20'000);
}

// A notification service the bus starts on demand is not running before the
// first notification, which starts it: notifications reach the user already.
// With no such service, nothing would show them.
TEST(SessionBusNotificationAuthorizationTest, AuthorizedWhileTheBusWouldStartANotificationService) {
    const test::ActivatableService notificationDaemon{
        kNotificationService, QStringLiteral("/usr/bin/python3 -m dbusmock --session -t notification_daemon")};
    const test::ActivatableService otherService{QStringLiteral("org.example.Other"), QStringLiteral("/bin/false")};
    const struct {
        const char* bus;
        QList<test::ActivatableService> activatable;
        bool authorized;
    } cases[] = {
        {"a bus that starts a notification service", {notificationDaemon, otherService}, true},
        {"a bus that starts another service only", {otherService}, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.bus);
        test::PrivateSessionBus bus(each.activatable);
        ASSERT_TRUE(bus.ok());
        ASSERT_FALSE(bus.connection().interface()->isServiceRegistered(kNotificationService).value());

        SessionBusNotificationAuthorization authorization(bus.connection());
        EXPECT_EQ(readAuthorization(authorization), each.authorized);
        // What the reading promised: a notification gets through, or none can.
        const QDBusMessage answer = sendNotification(bus.connection());
        EXPECT_EQ(answer.type() == QDBusMessage::ReplyMessage, each.authorized) << answer.errorMessage().toStdString();
    }
}

}  // namespace
}  // namespace tavlo::platform
