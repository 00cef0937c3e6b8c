#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTest>

#include "core/Clock.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/NotificationContentTest.h"
#include "platform/linux/SessionBusDesktopNotifier.h"
#include "platform/linux/SessionBusNotificationCalls.h"
#include "support/DBusMock.h"

namespace tavlo::notifications {
namespace {

// The ids the notification daemon was asked to close, from dbusmock's call log.
QList<uint> closedNotifications() {
    QDBusMessage query = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                                        QStringLiteral("/org/freedesktop/Notifications"),
                                                        tavlo::test::kMockInterface, QStringLiteral("GetMethodCalls"));
    query << QStringLiteral("CloseNotification");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(query);
    QList<uint> ids;
    if (reply.type() != QDBusMessage::ReplyMessage) return ids;
    const QDBusArgument calls = reply.arguments().at(0).value<QDBusArgument>();
    calls.beginArray();
    while (!calls.atEnd()) {
        quint64 when = 0;
        QVariantList arguments;
        calls.beginStructure();
        calls >> when >> arguments;
        calls.endStructure();
        if (!arguments.isEmpty()) {
            const QVariant id = arguments.first();
            ids.append(id.canConvert<QDBusVariant>() ? id.value<QDBusVariant>().variant().toUInt() : id.toUInt());
        }
    }
    calls.endArray();
    return ids;
}

// The real session-bus calls, except that new calls are never announced, or never listed.
class FilteredCalls : public platform::NotificationCalls {
public:
    FilteredCalls(platform::NotificationCalls& real, bool listed) : real_(real), listed_(listed) {}
    bool observing() const override { return real_.observing(); }
    bool observingAllowed() const override { return real_.observingAllowed(); }
    QList<Call> recentCalls() const override { return listed_ ? real_.recentCalls() : QList<Call>(); }
    QList<Call> takeCalls() override { return listed_ ? real_.takeCalls() : QList<Call>(); }
    QStringList eventRules() const override { return real_.eventRules(); }

private:
    platform::NotificationCalls& real_;
    bool listed_;
};

class ContentSelfTestBus : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(calls.observing()) << "the session bus refused the monitor"; }

    bool waitUntilIdle(NotificationContentTest& test) {
        return QTest::qWaitFor([&] { return !test.running(); }, 60000);
    }

    platform::SessionBusNotificationCalls calls;
    platform::SessionBusDesktopNotifier notifier{QStringLiteral("Zibo")};
    LocalNotificationInbox inbox{core::systemClock(), core::systemScheduler()};
};

TEST_F(ContentSelfTestBus, TheOwnNotificationIsFoundByTheEventRead) {
    NotificationContentTest test(
        ContentTestEnvironment{calls, notifier, inbox, core::systemClock(), core::systemScheduler()});
    const int closedBefore = int(closedNotifications().size());
    test.run();
    ASSERT_TRUE(waitUntilIdle(test));
    EXPECT_TRUE(test.status().startsWith(
        QStringLiteral("Zibo test bildirimi yakalandı. Olay tetiklemeli okuma başarılı. Dinleyici: 1, olay: ")))
        << test.status().toStdString();
    ASSERT_EQ(inbox.entries().size(), 1);
    EXPECT_TRUE(inbox.entries().first().isTest);
    EXPECT_TRUE(QTest::qWaitFor([&] { return closedNotifications().size() == closedBefore + 1; }, 20000));
}

TEST_F(ContentSelfTestBus, WithoutEventsThePeriodicScanFindsIt) {
    FilteredCalls unannounced(calls, true);
    NotificationContentTest test(
        ContentTestEnvironment{unannounced, notifier, inbox, core::systemClock(), core::systemScheduler()});
    test.run();
    ASSERT_TRUE(waitUntilIdle(test));
    EXPECT_TRUE(test.status().startsWith(
        QStringLiteral("Zibo test bildirimi yakalandı. Dönemsel tarama ile bulundu. Dinleyici: 1, olay: 0.")))
        << test.status().toStdString();
    EXPECT_EQ(inbox.entries().size(), 1);
}

TEST_F(ContentSelfTestBus, FifteenMissesFailAndCloseTheNotification) {
    FilteredCalls unlisted(calls, false);
    core::FakeClock clock;
    NotificationContentTest test(ContentTestEnvironment{unlisted, notifier, inbox, clock, clock});
    const int closedBefore = int(closedNotifications().size());
    test.run();
    ASSERT_TRUE(QTest::qWaitFor([&] { return test.status().startsWith(QStringLiteral("İçerik aranıyor.")); }, 20000));
    for (int scan = 0; scan < NotificationContentTest::kMaxScans && test.running(); ++scan) {
        clock.advance(NotificationContentTest::kScanInterval);
        ASSERT_TRUE(QTest::qWaitFor([&] { return clock.pendingTimers() > 0 || !test.running(); }, 20000));
    }
    EXPECT_FALSE(test.running());
    EXPECT_EQ(test.status(),
              "Test içeriği yakalanamadı. Dinleyici: 1, olay: 0. Bildirim çağrıları: 0 öğe. Bu sonuç izin hatası "
              "anlamına gelmez.");
    EXPECT_TRUE(inbox.entries().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return closedNotifications().size() == closedBefore + 1; }, 20000));
}

TEST_F(ContentSelfTestBus, ACancelThenANewRunStayApart) {
    NotificationContentTest test(
        ContentTestEnvironment{calls, notifier, inbox, core::systemClock(), core::systemScheduler()});
    const int closedBefore = int(closedNotifications().size());
    test.run();
    test.cancel();
    EXPECT_EQ(test.status(), "Test durduruldu.");
    test.run();
    ASSERT_TRUE(test.running());
    ASSERT_TRUE(waitUntilIdle(test));
    EXPECT_TRUE(test.status().startsWith(QStringLiteral("Zibo test bildirimi yakalandı.")))
        << test.status().toStdString();
    ASSERT_EQ(inbox.entries().size(), 1) << "only the new run adds its entry";
    EXPECT_TRUE(QTest::qWaitFor([&] { return closedNotifications().size() == closedBefore + 2; }, 20000))
        << "both runs closed their own notification";
}

}  // namespace
}  // namespace tavlo::notifications
