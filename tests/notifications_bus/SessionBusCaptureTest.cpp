#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <optional>

#include "BusCapture.h"
#include "core/Clock.h"
#include "platform/linux/SessionBusNotificationCalls.h"
#include "support/SkipsByDesign.h"

namespace tavlo::notifications {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");

QDBusMessage notifyCall(const QString& application, const QString& summary, const QString& body, uint replacesId = 0) {
    QDBusMessage notify = QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/Notifications"),
                                                         kService, QStringLiteral("Notify"));
    notify << application << replacesId << QString() << summary << body << QStringList() << QVariantMap() << 5000;
    return notify;
}

bool serviceRuns() {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(kService).value();
}

// The real road: applications call Notify on the session bus, the bus
// monitor keeps the answered calls, and the capture driver reads them into the inbox.
class SessionBusCaptureTest : public ::testing::Test, protected BusCapture {
protected:
    void SetUp() override {
        if (!serviceRuns()) GTEST_SKIP() << "needs a notification service on the bus";
        ASSERT_TRUE(calls.observing()) << "the session bus refused the monitor";
        capture.setEnabled(QStringLiteral("whatsapp"), true);
        ASSERT_EQ(capture.enabled(), QSet<QString>{QStringLiteral("whatsapp")});
    }

    static QString notifySend(const QStringList& arguments) {
        QProcess process;
        process.start(QStringLiteral("notify-send"), arguments);
        EXPECT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    bool waitForEntries(int count) {
        return QTest::qWaitFor([&] { return inbox.entries().size() >= count; }, 20000);
    }
};

TEST_F(SessionBusCaptureTest, AnAllowedApplicationsNotificationReachesTheInboxWithItsTexts) {
    notifySend({QStringLiteral("-a"), QStringLiteral("Slack"), QStringLiteral("gizli"), QStringLiteral("içerik")});
    notifySend({QStringLiteral("-a"), QStringLiteral("whatsapp"), QStringLiteral("başlık"),
                QStringLiteral("<b>gövde</b> &amp; <img src='/usr/share/x.png'/>")});
    ASSERT_TRUE(waitForEntries(1));
    const LocalNotificationEntry entry = inbox.entries().first();
    EXPECT_EQ(entry.id.source, "whatsapp");
    EXPECT_EQ(entry.sourceName, "WhatsApp");
    EXPECT_EQ(entry.title, "Bildirim");
    EXPECT_EQ(entry.body, "başlık gövde &");
    EXPECT_EQ(capture.listenerStatus(), "Bildirim izleyicisi kabul edildi · Bildirim olayları dinleniyor.");

    // The Slack call came first; it is looked at, never captured.
    EXPECT_EQ(calls.recentCalls().size(), 2);
    EXPECT_EQ(inbox.entries().size(), 1);
    const QDateTime firstScan = *capture.lastScanAt();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *capture.lastScanAt() > firstScan; }, 20000)) << "the timer's next read";
    EXPECT_EQ(inbox.entries().size(), 1);
}

// A progress notification updating itself (Notify with replaces_id) stays one entry.
TEST_F(SessionBusCaptureTest, AReplacingNotificationReplacesItsEntry) {
    const QString id = notifySend({"-a", "WhatsApp", "-p", "İndiriliyor", "%10"});
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(waitForEntries(1));
    QSignalSpy accepted(&inbox, &LocalNotificationInbox::accepted);
    for (const char* percent : {"%50", "%90"}) notifySend({"-a", "WhatsApp", "-r", id, "İndiriliyor", percent});
    ASSERT_TRUE(QTest::qWaitFor([&] { return accepted.size() == 2; }, 20000));
    ASSERT_EQ(inbox.entries().size(), 1);
    EXPECT_EQ(inbox.entries().first().body, "İndiriliyor %90");
    EXPECT_EQ(inbox.seenCount(), 1) << "one identity, however often it updates";

    notifySend({"-a", "WhatsApp", "Başka", "bildirim"});
    ASSERT_TRUE(waitForEntries(2));
    EXPECT_NE(inbox.entries()[0].id, inbox.entries()[1].id);
}

// 200 calls sent at once: every one is read, none lost to a ring of recent calls.
TEST_F(SessionBusCaptureTest, ABurstIsCapturedWhole) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    QSignalSpy accepted(&inbox, &LocalNotificationInbox::accepted);
    QList<QDBusPendingCall> answers;
    for (int i = 0; i < 200; ++i)
        answers << bus.asyncCall(notifyCall("WhatsApp", QStringLiteral("Ölçüm %1").arg(i), ""));
    ASSERT_TRUE(QTest::qWaitFor([&] { return accepted.size() == 200; }, 30000)) << accepted.size();
    EXPECT_EQ(inbox.entries().size(), LocalNotificationInbox::kDefaultCapacity);
    EXPECT_EQ(inbox.entries().first().body, "Ölçüm 199");
}

// Any program on the bus may send a megabyte body under a followed source's name: the capture reads past it and
// takes the next notification.
TEST_F(SessionBusCaptureTest, AMegabyteBodyNeverStopsTheCapture) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QDBusPendingCall huge =
        bus.asyncCall(notifyCall("WhatsApp", "Büyük", QStringLiteral("<a") + QString(1024 * 1024, u'x')));
    ASSERT_TRUE(QTest::qWaitFor([&] { return huge.isFinished(); }, 20000));
    ASSERT_FALSE(huge.isError()) << huge.error().message().toStdString();

    ASSERT_TRUE(bus.send(notifyCall("WhatsApp", "Sonra", "gelen")));
    ASSERT_TRUE(waitForEntries(1));
    EXPECT_EQ(inbox.entries().first().body, "Sonra gelen");
    EXPECT_EQ(inbox.entries().size(), 1) << "the megabyte body is over the limit";
}

// Two monitors made one after the other in the same place never name their calls alike.
TEST_F(SessionBusCaptureTest, CallIdentifiersAreRandom) {
    QStringList identifiers;
    std::optional<platform::SessionBusNotificationCalls> monitor;
    for (int run = 0; run < 2; ++run) {
        monitor.emplace();
        ASSERT_TRUE(monitor->observing());
        QSignalSpy called(&*monitor, &platform::NotificationCalls::called);
        notifySend({"-a", "WhatsApp", "Aynı", "bildirim"});
        ASSERT_TRUE(called.wait(20000));
        identifiers << monitor->takeCalls().first().identifier;
        monitor.reset();
    }
    EXPECT_NE(identifiers[0], identifiers[1]);
}

// From the Notify call leaving the sender to the entry in the inbox; printed, not asserted. Sent
// expecting no answer, as some senders do: such a call counts as soon as it is seen.
TEST_F(SessionBusCaptureTest, LatencyFromNotifyToInbox) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    QList<qint64> micros;
    QElapsedTimer elapsed;
    qint64 arrived = 0;
    QObject::connect(&inbox, &LocalNotificationInbox::entriesChanged, [&] { arrived = elapsed.nsecsElapsed(); });
    for (int i = 0; i < 20; ++i) {
        elapsed.start();
        ASSERT_TRUE(bus.send(notifyCall("WhatsApp", QStringLiteral("Ölçüm %1").arg(i), "gövde")));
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

// Answers Notify with a fresh id, as a notification service does.
class AnsweringService : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != QLatin1String("Notify")) return false;
        connection.send(message.createReply(QVariantList{uint(++issued)}));
        return true;
    }
    int issued = 0;
};

// Runs only on a bus where no notification service runs (the second run of this program).
TEST(WithoutANotificationService, ACallTheBusRefusesIsNotCaptured) {
    if (serviceRuns()) GTEST_SKIP() << test::kSkipsByDesign << "runs on a bus without a notification service";
    platform::SessionBusNotificationCalls calls;
    ASSERT_TRUE(calls.observing());

    const QDBusMessage refused = QDBusConnection::sessionBus().call(notifyCall("WhatsApp", "kimse", "görmedi"));
    ASSERT_EQ(refused.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(refused.errorName(), "org.freedesktop.DBus.Error.ServiceUnknown");

    // A service comes up on a connection of its own; the next call is answered.
    QDBusConnection service = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "notification-service");
    AnsweringService answering;
    ASSERT_TRUE(service.registerVirtualObject("/org/freedesktop/Notifications", &answering));
    ASSERT_TRUE(service.registerService(kService));
    // Asynchronous: the service answers on this thread.
    QDBusPendingCall answer = QDBusConnection::sessionBus().asyncCall(notifyCall("WhatsApp", "şimdi", "görüldü"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.isFinished(); }, 20000));
    ASSERT_FALSE(answer.isError()) << answer.error().message().toStdString();

    QList<platform::NotificationCalls::Call> taken;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            taken += calls.takeCalls();
            return !taken.isEmpty();
        },
        20000));
    ASSERT_EQ(taken.size(), 1) << "the refused call was never shown, so never captured";
    EXPECT_EQ(taken.first().summary, "şimdi");
    service.unregisterService(kService);
    QDBusConnection::disconnectFromBus("notification-service");
}

}  // namespace
}  // namespace tavlo::notifications
