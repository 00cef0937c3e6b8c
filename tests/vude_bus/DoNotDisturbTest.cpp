#include <gtest/gtest.h>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>

#include "platform/linux/DesktopDoNotDisturb.h"
#include "support/DBusMock.h"
#include "vude/ZiboDoNotDisturb.h"

namespace tavlo::vude {
namespace {

const QString kNotifications = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kMock = QStringLiteral("org.freedesktop.DBus.Mock");

// GNOME's setting read back the way the desktop reads it.
QString bannersSetting() {
    QProcess gsettings;
    gsettings.start(
        QStringLiteral("gsettings"),
        {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.notifications"), QStringLiteral("show-banners")});
    gsettings.waitForFinished(10'000);
    return QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed();
}

TEST(DoNotDisturb, OnGnomeTheBannersSettingIsOffWhileOn) {
    // The keyfile backend keeps the settings in this test's own configuration folder.
    qputenv("GSETTINGS_BACKEND", "keyfile");
    platform::DesktopDoNotDisturb desktop(QDBusConnection::sessionBus(), QStringLiteral("Odak oturumu"));
    ZiboDoNotDisturb doNotDisturb(desktop);
    ASSERT_TRUE(doNotDisturb.ready());
    doNotDisturb.start();
    doNotDisturb.waitForDone();
    EXPECT_EQ(bannersSetting(), QStringLiteral("false"));
    doNotDisturb.end();
    doNotDisturb.waitForDone();
    EXPECT_EQ(bannersSetting(), QStringLiteral("true"));
}

// A Plasma-like notification server: Inhibit hands out cookies, UnInhibit takes
// them back, and Held tells how many are still held.
class InhibitingServer {
public:
    InhibitingServer()
        : mock(test::DBusMock::Bus::session, {QStringLiteral("-t"), QStringLiteral("notification_daemon")},
               kNotifications) {
        ok = mock.ok() &&
             add(QStringLiteral("Inhibit"), QStringLiteral("ssa{sv}"), QStringLiteral("u"),
                 QStringLiteral("self.cookies = getattr(self, 'cookies', 0) + 1\n"
                                "self.held = getattr(self, 'held', set()) | {self.cookies}\n"
                                "ret = dbus.UInt32(self.cookies)")) &&
             add(QStringLiteral("UnInhibit"), QStringLiteral("u"), QString(),
                 QStringLiteral("self.held = getattr(self, 'held', set()) - {int(args[0])}")) &&
             add(QStringLiteral("Held"), QString(), QStringLiteral("u"),
                 QStringLiteral("ret = dbus.UInt32(len(getattr(self, 'held', set())))"));
    }

    // The calls of a method that the mock logged.
    int calls(const QString& method) {
        const QDBusMessage reply = mock.call(kPath, kMock, QStringLiteral("GetMethodCalls"), {method});
        if (reply.type() != QDBusMessage::ReplyMessage) return -1;
        const QDBusArgument log = reply.arguments().constFirst().value<QDBusArgument>();
        int count = 0;
        log.beginArray();
        while (!log.atEnd()) {
            quint64 time;
            QVariantList arguments;
            log.beginStructure();
            log >> time >> arguments;
            log.endStructure();
            ++count;
        }
        log.endArray();
        return count;
    }
    int held() { return number(QStringLiteral("Held")); }

    test::DBusMock mock;
    bool ok = false;

private:
    int number(const QString& method) {
        const QDBusMessage reply = mock.call(kPath, kNotifications, method);
        return reply.type() == QDBusMessage::ReplyMessage ? int(reply.arguments().constFirst().toUInt()) : -1;
    }
    bool add(const QString& name, const QString& in, const QString& out, const QString& code) {
        return mock.call(kPath, kMock, QStringLiteral("AddMethod"), {kNotifications, name, in, out, code}).type() ==
               QDBusMessage::ReplyMessage;
    }
};

TEST(DoNotDisturb, OnPlasmaOneInhibitionIsHeldAndOneEndReleasesIt) {
    InhibitingServer server;
    ASSERT_TRUE(server.ok);
    platform::DesktopDoNotDisturb desktop(QDBusConnection::sessionBus(), QStringLiteral("Odak oturumu"));
    ZiboDoNotDisturb doNotDisturb(desktop);
    ASSERT_TRUE(doNotDisturb.ready());

    doNotDisturb.start();
    doNotDisturb.start();  // a second session start keeps the one inhibition
    doNotDisturb.waitForDone();
    EXPECT_EQ(server.held(), 1);
    doNotDisturb.end();
    doNotDisturb.waitForDone();
    EXPECT_EQ(server.held(), 0);
    EXPECT_EQ(server.calls(QStringLiteral("Inhibit")), 1);
    EXPECT_EQ(server.calls(QStringLiteral("UnInhibit")), 1);
}

}  // namespace
}  // namespace tavlo::vude
