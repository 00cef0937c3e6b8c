#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <optional>

#include "platform/linux/SessionBusNotificationAuthorization.h"
#include "support/DBusMock.h"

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

}  // namespace
}  // namespace tavlo::platform
