#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/linux/SessionBusNotificationCalls.h"
#include "support/LogLines.h"
#include "support/SocketFolder.h"

namespace tavlo::platform {
namespace {

// A session bus of its own whose policy refuses every monitor, as some
// distributions' buses do; the test's process talks to it while it lives.
class RefusingBus {
public:
    RefusingBus() {
        const QString config = folder_.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=%1</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
    <deny send_destination="org.freedesktop.DBus" send_interface="org.freedesktop.DBus.Monitoring"/>
  </policy>
</busconfig>
)")
                       .arg(folder_.filePath(QStringLiteral("socket")))
                       .toUtf8());
        file.close();
        daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config,
                                                      QStringLiteral("--print-address=1"), QStringLiteral("--nofork")});
        if (!daemon_.waitForReadyRead(20000)) return;
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        previous_ = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
    }
    ~RefusingBus() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", previous_);
        daemon_.terminate();
        daemon_.waitForFinished(20000);
    }
    const QString& address() const { return address_; }

    // The number in the unique name that a new connection gets: the bus counts every connection.
    int nextConnectionNumber() {
        const QString name = QStringLiteral("count-%1").arg(++counted_);
        const QString unique = QDBusConnection::connectToBus(address_, name).baseService();
        QDBusConnection::disconnectFromBus(name);
        return unique.section(u'.', 1).toInt();
    }

private:
    // Holds the socket, so it is short whatever TMPDIR is.
    QTemporaryDir folder_{test::socketFolderTemplate()};
    QProcess daemon_;
    QString address_;
    QByteArray previous_;
    int counted_ = 0;
};

TEST(RefusingSessionBus, CheckingAgainUsesOneConnectionAndLogsTheRefusalOnce) {
    RefusingBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    test::LogLines log;
    SessionBusNotificationCalls calls;
    const int before = bus.nextConnectionNumber();
    for (int check = 0; check < 5; ++check) EXPECT_FALSE(calls.observingAllowed());
    const int after = bus.nextConnectionNumber();
    EXPECT_EQ(after - before - 1, 1) << "connections opened for five checks";
    EXPECT_EQ(log.countStartingWith(QStringLiteral("The session bus would refuse the notification monitor")), 1);
}

}  // namespace
}  // namespace tavlo::platform
