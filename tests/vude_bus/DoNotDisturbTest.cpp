#include <gtest/gtest.h>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <functional>
#include <utility>

#include "platform/linux/DesktopDoNotDisturb.h"
#include "support/DBusMock.h"
#include "vude/ZiboDoNotDisturb.h"

// GLib names a structure member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace tavlo::vude {
namespace {

const QString kNotifications = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// GNOME's setting read back the way the desktop reads it.
QString bannersSetting() {
    QProcess gsettings;
    gsettings.start(
        QStringLiteral("gsettings"),
        {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.notifications"), QStringLiteral("show-banners")});
    gsettings.waitForFinished(10'000);
    return QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed();
}

// The user's own choice, made through this process's settings backend as a
// settings panel makes it through the desktop's (the keyfile backend of a test
// notices another process's writes only through a main loop).
void setBanners(bool shown) {
    GSettings* settings = g_settings_new("org.gnome.desktop.notifications");
    g_settings_set_boolean(settings, "show-banners", shown);
    g_settings_sync();
    g_object_unref(settings);
}

// A notification server that names itself as `name` does (GetServerInformation).
class NamedServer {
public:
    explicit NamedServer(const QString& name)
        : mock(test::DBusMock::Bus::session, {QStringLiteral("-t"), QStringLiteral("notification_daemon")},
               kNotifications) {
        ok = mock.ok() && add(QStringLiteral("GetServerInformation"), QString(), QStringLiteral("ssss"),
                              QStringLiteral("ret = ('%1', 'vendor', '1.0', '1.2')").arg(name));
    }
    bool add(const QString& name, const QString& in, const QString& out, const QString& code) {
        return mock.call(kPath, tavlo::test::kMockInterface, QStringLiteral("AddMethod"),
                         {kNotifications, name, in, out, code})
                   .type() == QDBusMessage::ReplyMessage;
    }

    test::DBusMock mock;
    bool ok = false;
};

// One focus session (started twice, as a second start keeps what the first
// found): what `state` reads while it runs and once it ended.
std::pair<QString, QString> acrossASession(ZiboDoNotDisturb& doNotDisturb, const std::function<QString()>& state) {
    doNotDisturb.start();
    doNotDisturb.start();
    doNotDisturb.waitForDone();
    const QString during = state();
    doNotDisturb.end();
    doNotDisturb.waitForDone();
    return {during, state()};
}

QString text(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// GNOME Shell's switch is its banners setting; an end puts back what the start
// found, so banners the user had turned off stay off.
TEST(DoNotDisturb, OnGnomeTheBannersSettingIsOffWhileOnAndThenAsBefore) {
    // The keyfile backend keeps the settings in this test's own configuration folder.
    qputenv("GSETTINGS_BACKEND", "keyfile");
    NamedServer shell(QStringLiteral("gnome-shell"));
    ASSERT_TRUE(shell.ok);
    platform::DesktopDoNotDisturb desktop(QDBusConnection::sessionBus(), QStringLiteral("Odak oturumu"));
    ZiboDoNotDisturb doNotDisturb(desktop);
    ASSERT_TRUE(doNotDisturb.ready());
    for (const bool shownBefore : {true, false}) {
        setBanners(shownBefore);
        EXPECT_EQ(acrossASession(doNotDisturb, bannersSetting), std::pair(text(false), text(shownBefore)));
    }
}

// Installed GNOME settings say nothing of the server that shows notifications:
// under any other server the focus session leaves them alone.
TEST(DoNotDisturb, AnotherNotificationServerHasNoSwitch) {
    qputenv("GSETTINGS_BACKEND", "keyfile");
    setBanners(true);
    platform::DesktopDoNotDisturb desktop(QDBusConnection::sessionBus(), QStringLiteral("Odak oturumu"));
    ZiboDoNotDisturb doNotDisturb(desktop);
    EXPECT_FALSE(doNotDisturb.ready()) << "no notification server runs";
    NamedServer other(QStringLiteral("xfce4-notifyd"));
    ASSERT_TRUE(other.ok);
    EXPECT_FALSE(doNotDisturb.ready());
    doNotDisturb.start();
    doNotDisturb.waitForDone();
    EXPECT_EQ(bannersSetting(), QStringLiteral("true"));
}

// dunst pauses (its "paused" property, which dunstctl sets) and afterwards
// stays paused or not as it was.
TEST(DoNotDisturb, OnDunstItPausesAndThenIsAsBefore) {
    NamedServer dunst(QStringLiteral("dunst"));
    ASSERT_TRUE(dunst.ok);
    const QString dunstInterface = QStringLiteral("org.dunstproject.cmd0");
    ASSERT_EQ(dunst.mock
                  .call(kPath, tavlo::test::kMockInterface, QStringLiteral("AddProperty"),
                        {dunstInterface, QStringLiteral("paused"), QVariant::fromValue(QDBusVariant(false))})
                  .type(),
              QDBusMessage::ReplyMessage);
    const auto paused = [&] {
        const QDBusMessage reply = dunst.mock.call(kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                   QStringLiteral("Get"), {dunstInterface, QStringLiteral("paused")});
        return text(qvariant_cast<QDBusVariant>(reply.arguments().value(0)).variant().toBool());
    };
    const auto setPaused = [&](bool on) {
        dunst.mock.call(kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                        {dunstInterface, QStringLiteral("paused"), QVariant::fromValue(QDBusVariant(on))});
    };
    platform::DesktopDoNotDisturb desktop(QDBusConnection::sessionBus(), QStringLiteral("Odak oturumu"));
    ZiboDoNotDisturb doNotDisturb(desktop);
    ASSERT_TRUE(doNotDisturb.ready());
    for (const bool pausedBefore : {false, true}) {
        setPaused(pausedBefore);
        EXPECT_EQ(acrossASession(doNotDisturb, paused), std::pair(text(true), text(pausedBefore)));
    }
}

// A Plasma-like notification server: Inhibit hands out cookies, UnInhibit takes
// them back, and Held tells how many are still held.
class InhibitingServer : public NamedServer {
public:
    InhibitingServer() : NamedServer(QStringLiteral("Plasma")) {
        ok = ok &&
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
        const QDBusMessage reply =
            mock.call(kPath, tavlo::test::kMockInterface, QStringLiteral("GetMethodCalls"), {method});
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

private:
    int number(const QString& method) {
        const QDBusMessage reply = mock.call(kPath, kNotifications, method);
        return reply.type() == QDBusMessage::ReplyMessage ? int(reply.arguments().constFirst().toUInt()) : -1;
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
