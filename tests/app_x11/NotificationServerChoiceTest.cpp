#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include "platform/linux/DesktopDoNotDisturb.h"
#include "support/GnomeBanners.h"
#include "support/NamedNotificationServer.h"
#include "vude/ZiboDoNotDisturb.h"

namespace tavlo::platform {
namespace {

const QString& kNotifications = test::NamedNotificationServer::kService;
constexpr int kServerPatience = 20'000;  // ms, for another process on a loaded machine

// The real dunst installed so that the session bus starts it for the first message to the notification server's name,
// as Debian's package installs it beside any desktop; gone again with this.
class ActivatableDunst {
public:
    ActivatableDunst() : file_(QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(kServiceFile)) {
        QDir().mkpath(QFileInfo(file_).path());
        QFile service(file_);
        ok = service.open(QIODevice::WriteOnly) &&
             service.write("[D-BUS Service]\nName=org.freedesktop.Notifications\nExec=/usr/bin/dunst\n") > 0;
    }
    ~ActivatableDunst() {
        QFile::remove(file_);
        // A dunst the bus started for a call is ended with the test.
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        if (!bus->isServiceRegistered(kNotifications)) return;
        const uint process = bus->servicePid(kNotifications);
        if (process != 0) QProcess::execute(QStringLiteral("kill"), {QString::number(process)});
    }

    bool ok = false;

private:
    static inline const QString kServiceFile = QStringLiteral("dbus-1/services/org.freedesktop.Notifications.service");
    QString file_;
};

using test::bannersSetting;

bool notificationServerRuns() {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(kNotifications);
}

// A focus session started while GNOME Shell is still coming up must not start the notification server the bus can
// start (the installed dunst) and pause that: it asks only the server that runs, and once GNOME Shell takes the name
// its switch is the one turned.
TEST(NotificationServerChoice, TheServerIsAskedWithoutStartingOneAndTheDesktopsOwnIsChosenWhenItComes) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    qputenv("GSETTINGS_BACKEND", "keyfile");
    ActivatableDunst dunst;
    ASSERT_TRUE(dunst.ok);
    ASSERT_FALSE(notificationServerRuns());

    DesktopDoNotDisturb desktop(QDBusConnection::sessionBus(), QStringLiteral("Odak oturumu"));
    EXPECT_FALSE(desktop.available()) << "no server runs yet";
    EXPECT_FALSE(desktop.switchOn(std::nullopt).has_value());
    EXPECT_FALSE(notificationServerRuns()) << "asking started the bus's dunst";

    test::NamedNotificationServer shell(QStringLiteral("gnome-shell"));
    ASSERT_TRUE(shell.ok) << "GNOME Shell could not take the notification server's name";
    EXPECT_TRUE(desktop.available());
    const QString before = bannersSetting();
    desktop.switchOn(std::nullopt);
    EXPECT_EQ(bannersSetting(), QStringLiteral("false"));
    desktop.switchOff();
    EXPECT_EQ(bannersSetting(), before);
    EXPECT_FALSE(before.isEmpty());
}

// The real dunst, started by the test on its display and bus, its pause read with dunstctl.
class RunningDunst {
public:
    RunningDunst() {
        daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        daemon_.start(QStringLiteral("dunst"), {});
        ok = QTest::qWaitFor([this] { return daemon_.state() != QProcess::NotRunning && !paused().isEmpty(); },
                             kServerPatience);
    }
    ~RunningDunst() {
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000)) daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    QByteArray paused() {
        QProcess dunstctl;
        dunstctl.start(QStringLiteral("dunstctl"), {QStringLiteral("is-paused")});
        dunstctl.waitForFinished(10'000);
        return dunstctl.readAllStandardOutput().trimmed();
    }

    bool ok = false;

private:
    QProcess daemon_;
};

// A focus session holds Do Not Disturb on the server that shows the notifications; when another server takes the
// name over during the session (GNOME Shell's leaves, dunst starts), the session's Do Not Disturb moves to it, and
// its end puts back what each had.
TEST(NotificationServerChoice, ASessionUnderWayMovesToTheServerThatTakesTheNameOver) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    qputenv("GSETTINGS_BACKEND", "keyfile");
    DesktopDoNotDisturb desktop(QDBusConnection::sessionBus(), QStringLiteral("Odak oturumu"));
    vude::ZiboDoNotDisturb doNotDisturb(desktop);
    QProcess::execute(QStringLiteral("gsettings"),
                      {QStringLiteral("set"), QStringLiteral("org.gnome.desktop.notifications"),
                       QStringLiteral("show-banners"), QStringLiteral("true")});
    const QString bannersBefore = bannersSetting();
    ASSERT_EQ(bannersBefore, QStringLiteral("true"));
    {
        test::NamedNotificationServer shell(QStringLiteral("gnome-shell"));
        ASSERT_TRUE(shell.ok);
        doNotDisturb.start(std::nullopt, [](bool) {});
        doNotDisturb.waitForDone();
        EXPECT_EQ(bannersSetting(), QStringLiteral("false"));
    }
    RunningDunst dunst;
    ASSERT_TRUE(dunst.ok);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            doNotDisturb.waitForDone();
            return dunst.paused() == "true";
        },
        kServerPatience))
        << "dunst was left showing notifications";
    EXPECT_EQ(bannersSetting(), bannersBefore) << "GNOME's banners were not put back as its server left";
    doNotDisturb.end();
    doNotDisturb.waitForDone();
    EXPECT_EQ(dunst.paused(), QStringLiteral("false"));
}

}  // namespace
}  // namespace tavlo::platform
