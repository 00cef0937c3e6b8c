#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

#include "core/Clock.h"
#include "core/Preferences.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/VisibleNotificationBackend.h"
#include "notifications/VisibleNotificationCapture.h"
#include "platform/linux/SessionBusNotificationCalls.h"

namespace tavlo::notifications {
namespace {

// The real road: applications call Notify on the session bus, the bus
// monitor keeps the calls, and the capture driver reads them into the inbox.
class SessionBusCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(calls.observing()) << "the session bus refused the monitor";
        capture.setEnabled(QStringLiteral("whatsapp"), true);
        ASSERT_EQ(capture.enabled(), QSet<QString>{QStringLiteral("whatsapp")});
    }

    static void notifySend(const QStringList& arguments) {
        QProcess process;
        process.start(QStringLiteral("notify-send"), arguments);
        ASSERT_TRUE(process.waitForFinished(20000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    bool waitForEntries(int count) {
        return QTest::qWaitFor([&] { return inbox.entries().size() >= count; }, 20000);
    }

    platform::SessionBusNotificationCalls calls;
    LocalNotificationInbox inbox{core::systemClock(), core::systemScheduler()};
    DesktopNotificationBackend backend{calls, catalogSourceNames(), core::systemClock()};
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    VisibleNotificationCapture capture{
        CaptureEnvironment{inbox, backend, calls, catalogSourceNames(), [] { return true; }, *preferences,
                           core::systemClock(), core::systemScheduler(), nullptr},
        true};
};

TEST_F(SessionBusCaptureTest, AnAllowedApplicationsNotificationReachesTheInboxWithItsTexts) {
    notifySend({QStringLiteral("-a"), QStringLiteral("Slack"), QStringLiteral("gizli"), QStringLiteral("içerik")});
    notifySend({QStringLiteral("-a"), QStringLiteral("WhatsApp"), QStringLiteral("başlık"), QStringLiteral("gövde")});
    ASSERT_TRUE(waitForEntries(1));
    const LocalNotificationEntry entry = inbox.entries().first();
    EXPECT_EQ(entry.id.source, "whatsapp");
    EXPECT_EQ(entry.sourceName, "WhatsApp");
    EXPECT_EQ(entry.title, "Bildirim");
    EXPECT_EQ(entry.body, "başlık gövde");
    EXPECT_EQ(capture.listenerStatus(), "Erişilebilirlik izni var · Bildirim olayları dinleniyor.");

    // The Slack call came first and sits in the same ring; it is never taken.
    EXPECT_EQ(calls.recentCalls().size(), 2);
    EXPECT_EQ(inbox.entries().size(), 1);
    const QDateTime firstScan = *capture.lastScanAt();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *capture.lastScanAt() > firstScan; }, 20000)) << "the timer's next read";
    EXPECT_EQ(inbox.entries().size(), 1);
}

// From the Notify call leaving the sender to the entry in the inbox; printed, not asserted.
TEST_F(SessionBusCaptureTest, LatencyFromNotifyToInbox) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    QList<qint64> micros;
    QElapsedTimer elapsed;
    qint64 arrived = 0;
    QObject::connect(&inbox, &LocalNotificationInbox::entriesChanged, [&] { arrived = elapsed.nsecsElapsed(); });
    for (int i = 0; i < 20; ++i) {
        QDBusMessage notify = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
        notify << QStringLiteral("WhatsApp") << uint(0) << QString() << QStringLiteral("Ölçüm %1").arg(i)
               << QStringLiteral("gövde") << QStringList() << QVariantMap() << 5000;
        elapsed.start();
        ASSERT_TRUE(bus.send(notify));
        // A running event loop, as in the application: no polling pauses between the hops.
        QSignalSpy entered(&inbox, &LocalNotificationInbox::entriesChanged);
        ASSERT_TRUE(entered.wait(20000));
        ASSERT_EQ(inbox.entries().size(), i + 1);
        micros << arrived / 1000;
    }
    std::sort(micros.begin(), micros.end());
    std::cout << "Notify to inbox: median " << micros[micros.size() / 2] << " µs, slowest " << micros.last()
              << " µs over " << micros.size() << " calls\n";
}

}  // namespace
}  // namespace tavlo::notifications
