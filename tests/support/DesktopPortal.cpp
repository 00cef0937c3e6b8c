#include "support/DesktopPortal.h"

#include <QDBusConnection>
#include <QFile>
#include <QProcessEnvironment>

#include "support/BusNameOwner.h"

namespace tavlo::test {
namespace {

const QString kPortalName = QStringLiteral("org.freedesktop.portal.Desktop");
// The desktop the portal file is used in, which the portal is told it runs in.
const QString kTestDesktop = QStringLiteral("tavlo-test");

}  // namespace

DesktopPortal::DesktopPortal(const QString& backendName, const QStringList& backendInterfaces) {
    if (!folder_.isValid() || !writePortalFile(backendName, backendInterfaces)) return;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DESKTOP_PORTAL_DIR"), folder_.path());
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), kTestDesktop);
    // Its proxy settings come from GSettings: none from the machine's dconf.
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral("/usr/libexec/xdg-desktop-portal"), QStringList());
    ok_ = process_.waitForStarted(10'000) && waitUntilOwnedBy(QDBusConnection::sessionBus(), kPortalName, process_);
}

DesktopPortal::~DesktopPortal() {
    process_.terminate();
    if (!process_.waitForFinished(5'000)) process_.kill();
    process_.waitForFinished(5'000);
    // A portal started by the next test must not find this one's name still held.
    if (ok_) waitUntilReleased(QDBusConnection::sessionBus(), kPortalName);
}

QString DesktopPortal::output() {
    return QString::fromUtf8(process_.readAll());
}

bool DesktopPortal::writePortalFile(const QString& backendName, const QStringList& backendInterfaces) const {
    QFile file(folder_.filePath(QStringLiteral("tavlo-test.portal")));
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray text = QStringLiteral("[portal]\nDBusName=%1\nInterfaces=%2;\nUseIn=%3\n")
                                .arg(backendName, backendInterfaces.join(u';'), kTestDesktop)
                                .toUtf8();
    return file.write(text) == text.size() && file.flush();
}

}  // namespace tavlo::test
