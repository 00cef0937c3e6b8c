#include "support/PrivateSessionBus.h"

#include <QDir>
#include <QFile>

namespace tavlo::test {

PrivateSessionBus::PrivateSessionBus(const QList<ActivatableService>& activatable)
    : connectionName_(QStringLiteral("tavlo-private-session-%1").arg(quintptr(this))) {
    if (!folder_.isValid() || !writeConfiguration(activatable)) return;
    daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + configurationPath(), QStringLiteral("--nofork"),
                   QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    // The address is printed once the bus listens.
    while (!daemon_.canReadLine()) {
        if (!daemon_.waitForReadyRead(20'000)) return;
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    ok_ = QDBusConnection::connectToBus(address_, connectionName_).isConnected();
}

PrivateSessionBus::~PrivateSessionBus() {
    QDBusConnection::disconnectFromBus(connectionName_);
    daemon_.terminate();
    if (!daemon_.waitForFinished(5'000)) daemon_.kill();
    daemon_.waitForFinished(5'000);
}

QString PrivateSessionBus::configurationPath() const {
    return folder_.filePath(QStringLiteral("session.conf"));
}

bool PrivateSessionBus::writeConfiguration(const QList<ActivatableService>& activatable) const {
    const QString services = folder_.filePath(QStringLiteral("services"));
    if (!QDir().mkpath(services)) return false;
    for (const ActivatableService& service : activatable) {
        QFile file(services + QLatin1Char('/') + service.name + QStringLiteral(".service"));
        if (!file.open(QIODevice::WriteOnly)) return false;
        const QByteArray entry =
            QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2\n").arg(service.name, service.command).toUtf8();
        if (file.write(entry) != entry.size() || !file.flush()) return false;
    }
    QFile configuration(configurationPath());
    if (!configuration.open(QIODevice::WriteOnly)) return false;
    // Only this run's own processes can reach the socket in the temporary folder.
    const QByteArray text =
        QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <servicedir>%2</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
            .arg(folder_.path(), services)
            .toUtf8();
    return configuration.write(text) == text.size() && configuration.flush();
}

}  // namespace tavlo::test
