#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include "BusCapture.h"
#include "core/Clock.h"
#include "platform/linux/SessionBusNotificationCalls.h"
#include "support/BuildPaths.h"
#include "support/DBusMock.h"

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
    DBusMock backendMock(DBusMock::Bus::session,
                         {kPortalBackend, kPortalPath, QStringLiteral("org.freedesktop.impl.portal.Notification")},
                         kPortalBackend);
    DBusMock portal(DBusMock::Bus::session,
                    {kPortal, kPortalPath, QStringLiteral("org.freedesktop.portal.Notification")}, kPortal);
    ASSERT_TRUE(gtk->ok() && backendMock.ok() && portal.ok());
    addMethod(backendMock, kPortalPath, "AddNotification", "ssa{sv}",
              "import dbus; dbus.SessionBus().call_blocking('org.gtk.Notifications', '/org/gtk/Notifications', "
              "'org.gtk.Notifications', 'AddNotification', 'ssa{sv}', args)");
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

}  // namespace
}  // namespace tavlo::notifications
