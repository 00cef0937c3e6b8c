#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>
#include <optional>

#include "platform/linux/LinuxPrivacyPermissions.h"
#include "platform/linux/SessionBusNotificationCalls.h"
#include "platform/memory/MemoryAccessibility.h"

namespace tavlo::platform {
namespace {

void notifySend(const QString& summary) {
    QProcess process;
    process.start(QStringLiteral("notify-send"), {QStringLiteral("-a"), QStringLiteral("whatsapp"), summary});
    ASSERT_TRUE(process.waitForFinished(20000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

QStringList summaries(const QList<NotificationCalls::Call>& calls) {
    QStringList texts;
    for (const NotificationCalls::Call& call : calls) texts << call.summary;
    return texts;
}

// The privacy page reads whether notification capture may work; the user has
// not chosen capture yet, so the read must not start it.
TEST(PermissionReadBusTest, ReadingThePermissionsFindsTheMonitorAllowedAndLeavesCaptureOff) {
    MemoryAccessibility accessibility;
    SessionBusNotificationCalls calls;
    LinuxPrivacyPermissions permissions(accessibility, calls, {[] { return true; }, [] { return false; }});

    std::optional<PrivacyStates> states;
    permissions.read([&](PrivacyStates read) { states = read; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return states.has_value(); }, 20000));
    EXPECT_TRUE(states->accessibility);

    // Sent after the read: a monitor the read had started would keep it.
    notifySend(QStringLiteral("okunmadan önce"));
    ASSERT_TRUE(calls.observing());
    notifySend(QStringLiteral("takip açıkken"));
    // The monitor keeps calls in bus order: had it seen the first, that one would come first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !calls.recentCalls().isEmpty(); }, 20000));
    EXPECT_EQ(summaries(calls.recentCalls()), QStringList{QStringLiteral("takip açıkken")});
    EXPECT_TRUE(calls.observingAllowed());
}

}  // namespace
}  // namespace tavlo::platform
