#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <functional>

#include "BusCapture.h"
#include "core/Clock.h"
#include "platform/linux/SessionBusNotificationCalls.h"
#include "support/BuildPaths.h"
#include "support/DBusMock.h"
#include "support/DesktopPortal.h"
#include "support/SandboxedProgram.h"

namespace tavlo::notifications {
namespace {

using test::DBusMock;

const QString kGtk = QStringLiteral("org.gtk.Notifications");
const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalBackend = QStringLiteral("org.freedesktop.impl.portal.desktop.tavlo");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// Adds a method to a mock; `code` (Python) runs when it is called.
void addMethod(DBusMock& mock, const QString& path, const QString& name, const QString& signature,
               const QString& code) {
    const QDBusMessage reply = mock.call(path, tavlo::test::kMockInterface, QStringLiteral("AddMethod"),
                                         {QString(), name, signature, QString(), code});
    ASSERT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
}

// What a notification service does with a notification: nothing here.
std::unique_ptr<DBusMock> gtkNotifications() {
    auto mock = std::make_unique<DBusMock>(DBusMock::Bus::session,
                                           QStringList{kGtk, QStringLiteral("/org/gtk/Notifications"), kGtk}, kGtk);
    if (mock->ok()) addMethod(*mock, QStringLiteral("/org/gtk/Notifications"), "AddNotification", "ssa{sv}", "");
    return mock;
}

// What the desktop's portal backend does: a notification the portal hands it goes on to the
// desktop's service (org.gtk.Notifications) under the application id the portal found.
std::unique_ptr<DBusMock> portalBackend() {
    auto mock = std::make_unique<DBusMock>(
        DBusMock::Bus::session,
        QStringList{kPortalBackend, kPortalPath, QStringLiteral("org.freedesktop.impl.portal.Notification")},
        kPortalBackend);
    if (mock->ok())
        addMethod(*mock, kPortalPath, "AddNotification", "ssa{sv}",
                  "import dbus; dbus.SessionBus().call_blocking('org.gtk.Notifications', '/org/gtk/Notifications', "
                  "'org.gtk.Notifications', 'AddNotification', 'ssa{sv}', args)");
    return mock;
}

// Sends a notification as a GApplication (tests/notifications_bus/send-notification.py).
void sendAsGApplication(const QStringList& arguments, bool throughThePortal) {
    QProcess sender;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (throughThePortal) environment.insert(QStringLiteral("GTK_USE_PORTAL"), QStringLiteral("1"));
    sender.setProcessEnvironment(environment);
    sender.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QString::fromUtf8(tavlo::build_paths::kSendNotification)} + arguments);
    ASSERT_TRUE(sender.waitForFinished(20000));
    ASSERT_EQ(sender.exitCode(), 0) << sender.readAllStandardError().toStdString();
}

// GApplications under GNOME Shell hand their notifications to org.gtk.Notifications,
// sandboxed programs to the desktop portal: neither calls Notify, and both are
// captured, named by their application id, which finds the catalogue's source.
class OtherNotificationRoadsTest : public ::testing::Test, protected BusCapture {
protected:
    void SetUp() override {
        ASSERT_TRUE(calls.observing()) << "the session bus refused the monitor";
        capture.setEnabled(QStringLiteral("mail"), true);
    }

    bool waitForCalls(int count) {
        return QTest::qWaitFor([&] { return calls.recentCalls().size() >= count; }, 20000);
    }
};

TEST_F(OtherNotificationRoadsTest, AGApplicationsNotificationIsCapturedWithItsApplicationId) {
    const auto gtk = gtkNotifications();
    ASSERT_TRUE(gtk->ok());
    sendAsGApplication({"org.gnome.Geary", "ileti-1", "Yeni ileti", "<b>Ayşe</b> & ekip", "high"}, false);
    ASSERT_TRUE(waitForCalls(1));
    const platform::NotificationCalls::Call call = calls.recentCalls().first();
    EXPECT_EQ(call.application, "org.gnome.Geary");
    EXPECT_EQ(call.desktopEntry, "org.gnome.Geary");
    EXPECT_EQ(call.summary, "Yeni ileti");
    EXPECT_EQ(call.priority, "high");
    EXPECT_FALSE(call.replacing);

    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox.entries().size() == 1; }, 20000));
    EXPECT_EQ(inbox.entries().first().id.source, "mail");
    EXPECT_EQ(inbox.entries().first().body, "Yeni ileti <b>Ayşe</b> & ekip") << "sent as plain text, kept as written";

    // The same id again replaces the notification: one entry, updated.
    sendAsGApplication({"org.gnome.Geary", "ileti-1", "Yeni ileti", "iki ileti", "normal"}, false);
    ASSERT_TRUE(waitForCalls(2));
    EXPECT_TRUE(calls.recentCalls().last().replacing);
    EXPECT_EQ(calls.recentCalls().last().identifier, call.identifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox.entries().value(0).body == "Yeni ileti iki ileti"; }, 20000));
    EXPECT_EQ(inbox.entries().size(), 1);
}

// The portal hands the notification to its backend with the application id it
// found, and the backend sends it on to org.gtk.Notifications: captured once.
TEST_F(OtherNotificationRoadsTest, APortalNotificationIsCapturedOnceWithTheIdThePortalFound) {
    const auto gtk = gtkNotifications();
    const auto backend = portalBackend();
    DBusMock portal(DBusMock::Bus::session,
                    {kPortal, kPortalPath, QStringLiteral("org.freedesktop.portal.Notification")}, kPortal);
    ASSERT_TRUE(gtk->ok() && backend->ok() && portal.ok());
    addMethod(portal, kPortalPath, "AddNotification", "sa{sv}",
              "import dbus; dbus.SessionBus().call_blocking('" + kPortalBackend + "', '" + kPortalPath +
                  "', 'org.freedesktop.impl.portal.Notification', 'AddNotification', 'ssa{sv}', "
                  "['org.gnome.Geary'] + list(args))");

    sendAsGApplication({"org.gnome.Geary", "ileti-2", "Kutudan", "gövde", "low"}, true);
    ASSERT_TRUE(waitForCalls(1));
    // A later notification through another road marks the end of what the first one caused.
    sendAsGApplication({"org.example.Other", "son", "Son", "işaret", "normal"}, false);
    ASSERT_TRUE(waitForCalls(2));
    const QList<platform::NotificationCalls::Call> seen = calls.recentCalls();
    ASSERT_EQ(seen.size(), 2) << "the backend's sending on is not a second notification";
    EXPECT_EQ(seen[0].application, "org.gnome.Geary");
    EXPECT_EQ(seen[0].summary, "Kutudan");
    EXPECT_EQ(seen[0].body, "gövde");
    EXPECT_EQ(seen[0].priority, "low");
    EXPECT_EQ(seen[1].summary, "Son");
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox.entries().size() == 1; }, 20000));
    EXPECT_EQ(inbox.entries().first().id.source, "mail");
    EXPECT_EQ(inbox.entries().first().body, "Kutudan gövde");

    // The application's next process updates it under the same id: the same
    // notification, though the portal sees another connection.
    sendAsGApplication({"org.gnome.Geary", "ileti-2", "Kutudan", "yeni gövde", "low"}, true);
    ASSERT_TRUE(waitForCalls(3));
    const platform::NotificationCalls::Call update = calls.recentCalls().last();
    EXPECT_TRUE(update.replacing);
    EXPECT_EQ(update.identifier, seen[0].identifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox.entries().value(0).body == "Kutudan yeni gövde"; }, 20000));
    EXPECT_EQ(inbox.entries().size(), 1);
}

// A sandboxed program's notification through the desktop's real portal,
// which answers its sender as it accepts the notification and only then
// hands it on to its backend with the application id it found: one entry per
// notification, named by that id, whether or not the sender waits for the
// answer, and an update from the application's next process replaces it.
TEST_F(OtherNotificationRoadsTest, ASandboxedProgramsNotificationThroughTheRealPortalIsCapturedOnceAndUpdated) {
    if (const QString refused = test::SandboxedProgram::refusal(); !refused.isEmpty())
        GTEST_SKIP() << refused.toStdString();
    const auto gtk = gtkNotifications();
    const auto backend = portalBackend();
    ASSERT_TRUE(gtk->ok() && backend->ok());
    test::DesktopPortal portal(kPortalBackend, {QStringLiteral("org.freedesktop.impl.portal.Notification")});
    ASSERT_TRUE(portal.ok()) << portal.output().toStdString();

    const QString application = QStringLiteral("org.gnome.Geary");
    using Command = std::function<QStringList(const QString& id, const QString& title, const QString& body)>;
    const struct {
        const char* sender;
        Command command;
    } senders[] = {
        {"a program that waits for the portal's answer",
         [](const QString& id, const QString& title, const QString& body) {
             return QStringList{
                 QStringLiteral("/usr/bin/gdbus"),
                 QStringLiteral("call"),
                 QStringLiteral("--session"),
                 QStringLiteral("--dest"),
                 kPortal,
                 QStringLiteral("--object-path"),
                 kPortalPath,
                 QStringLiteral("--method"),
                 QStringLiteral("org.freedesktop.portal.Notification.AddNotification"),
                 id,
                 QStringLiteral("{'title': <'%1'>, 'body': <'%2'>, 'priority': <'low'>}").arg(title, body)};
         }},
        {"a GApplication, which sends without waiting",
         [&application](const QString& id, const QString& title, const QString& body) {
             return QStringList{QStringLiteral("/usr/bin/python3"),
                                QString::fromUtf8(tavlo::build_paths::kSendNotification),
                                application,
                                id,
                                title,
                                body,
                                QStringLiteral("low"),
                                QStringLiteral("stay")};
         }},
    };
    const QStringList readable{QString::fromUtf8(tavlo::build_paths::kSendNotification)};
    int round = 0;
    for (const auto& each : senders) {
        SCOPED_TRACE(each.sender);
        const QString id = QStringLiteral("ileti-%1").arg(++round);
        const QString title = QStringLiteral("Kutudan %1").arg(round);
        // Sends from a new sandboxed process, which runs on until its notification is captured.
        const auto sendSandboxed = [&](const QString& body, int callsThen) {
            test::SandboxedProgram sender(application, each.command(id, title, body), readable);
            ASSERT_TRUE(waitForCalls(callsThen)) << sender.errors().toStdString();
            ASSERT_TRUE(sender.finish()) << sender.errors().toStdString();
        };
        const auto calledSince = [&](int before) { return calls.recentCalls().mid(before); };
        const auto inboxBodies = [&] {
            QStringList bodies;
            for (const LocalNotificationEntry& entry : inbox.entries()) {
                const QString body = entry.body.value_or(QString());
                if (body.startsWith(title)) bodies.append(entry.id.source + u' ' + body);
            }
            return bodies;
        };

        const int before = int(calls.recentCalls().size());
        ASSERT_NO_FATAL_FAILURE(sendSandboxed(QStringLiteral("gövde"), before + 1));
        // A later notification through another road marks the end of what the first one caused.
        sendAsGApplication({"org.example.Other", "son", "Son", "işaret", "normal"}, false);
        ASSERT_TRUE(waitForCalls(before + 2));
        const QList<platform::NotificationCalls::Call> first = calledSince(before);
        ASSERT_EQ(first.size(), 2) << "the portal's answer and its backend's sending on are not more notifications";
        EXPECT_EQ(first[0].application, application);
        EXPECT_EQ(first[0].desktopEntry, application);
        EXPECT_EQ(first[0].summary, title);
        EXPECT_EQ(first[0].body, "gövde");
        EXPECT_EQ(first[0].priority, "low");
        EXPECT_FALSE(first[0].replacing);
        EXPECT_EQ(first[1].summary, "Son");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !inboxBodies().isEmpty(); }, 20000));
        EXPECT_EQ(inboxBodies(), QStringList{QStringLiteral("mail %1 gövde").arg(title)});

        // The application's next process, on another connection, updates it under the same id.
        ASSERT_NO_FATAL_FAILURE(sendSandboxed(QStringLiteral("yeni gövde"), before + 3));
        sendAsGApplication({"org.example.Other", "son", "Son", "işaret", "normal"}, false);
        ASSERT_TRUE(waitForCalls(before + 4));
        const QList<platform::NotificationCalls::Call> updated = calledSince(before);
        ASSERT_EQ(updated.size(), 4);
        EXPECT_EQ(updated[2].application, application);
        EXPECT_EQ(updated[2].body, "yeni gövde");
        EXPECT_TRUE(updated[2].replacing);
        EXPECT_EQ(updated[2].identifier, first[0].identifier);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return inboxBodies().value(0).endsWith(QStringLiteral("yeni gövde")); }, 20000));
        EXPECT_EQ(inboxBodies(), QStringList{QStringLiteral("mail %1 yeni gövde").arg(title)});
    }
}

}  // namespace
}  // namespace tavlo::notifications
