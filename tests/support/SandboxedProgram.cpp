#include "support/SandboxedProgram.h"

#include <QFile>

#include "support/RefusedFacility.h"

namespace tavlo::test {
namespace {

// The socket of a session bus at a path ("unix:path=…"); empty for any other address.
QString sessionBusSocket(const QString& address) {
    if (!address.startsWith(QLatin1String("unix:"))) return {};
    for (const QString& part : address.mid(5).split(u',')) {
        if (part.startsWith(QLatin1String("path="))) return part.mid(5);
    }
    return {};
}

}  // namespace

SandboxedProgram::SandboxedProgram(const QString& applicationId, const QStringList& command,
                                   const QStringList& readable) {
    started_ = start(applicationId, command, readable);
}

SandboxedProgram::~SandboxedProgram() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(5'000)) process_.kill();
    process_.waitForFinished(5'000);
}

QString SandboxedProgram::refusal() {
    return refusedFacility(
        QStringLiteral("bwrap's new namespaces"), QStringLiteral("bwrap"),
        {QStringLiteral("--unshare-all"), QStringLiteral("--die-with-parent"), QStringLiteral("--ro-bind"),
         QStringLiteral("/usr"), QStringLiteral("/usr"), QStringLiteral("--symlink"), QStringLiteral("usr/lib"),
         QStringLiteral("/lib"), QStringLiteral("--symlink"), QStringLiteral("usr/lib64"), QStringLiteral("/lib64"),
         QStringLiteral("--"), QStringLiteral("/usr/bin/true")});
}

bool SandboxedProgram::start(const QString& applicationId, const QStringList& command, const QStringList& readable) {
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    const QString socket = sessionBusSocket(address);
    if (socket.isEmpty()) {
        errors_ = QStringLiteral("the session bus has no socket at a path to bind: ") + address;
        return false;
    }
    QFile information(folder_.filePath(QStringLiteral("flatpak-info")));
    const QByteArray text = QStringLiteral("[Application]\nname=%1\n").arg(applicationId).toUtf8();
    if (!folder_.isValid() || !information.open(QIODevice::WriteOnly) || information.write(text) != text.size() ||
        !information.flush()) {
        errors_ = QStringLiteral("the sandbox's application file could not be written");
        return false;
    }

    QStringList arguments{
        QStringLiteral("--ro-bind"),
        QStringLiteral("/usr"),
        QStringLiteral("/usr"),
        QStringLiteral("--ro-bind"),
        QStringLiteral("/etc"),
        QStringLiteral("/etc"),
        QStringLiteral("--symlink"),
        QStringLiteral("usr/bin"),
        QStringLiteral("/bin"),
        QStringLiteral("--symlink"),
        QStringLiteral("usr/sbin"),
        QStringLiteral("/sbin"),
        QStringLiteral("--symlink"),
        QStringLiteral("usr/lib"),
        QStringLiteral("/lib"),
        QStringLiteral("--symlink"),
        QStringLiteral("usr/lib64"),
        QStringLiteral("/lib64"),
        QStringLiteral("--proc"),
        QStringLiteral("/proc"),
        QStringLiteral("--dev"),
        QStringLiteral("/dev"),
        QStringLiteral("--tmpfs"),
        QStringLiteral("/tmp"),
        QStringLiteral("--ro-bind"),
        information.fileName(),
        QStringLiteral("/.flatpak-info"),
        QStringLiteral("--bind"),
        socket,
        socket,
    };
    for (const QString& path : readable) arguments << QStringLiteral("--ro-bind") << path << path;
    arguments << QStringLiteral("--unshare-all") << QStringLiteral("--die-with-parent") << QStringLiteral("--clearenv")
              << QStringLiteral("--setenv") << QStringLiteral("DBUS_SESSION_BUS_ADDRESS") << address
              << QStringLiteral("--setenv") << QStringLiteral("HOME") << QStringLiteral("/tmp") << QStringLiteral("--")
              << command;
    process_.start(QStringLiteral("bwrap"), arguments);
    if (process_.waitForStarted(10'000)) return true;
    errors_ = QStringLiteral("bwrap did not start: ") + process_.errorString();
    return false;
}

bool SandboxedProgram::finish() {
    if (!started_) return false;
    process_.closeWriteChannel();
    const bool ended = process_.state() == QProcess::NotRunning || process_.waitForFinished(20'000);
    if (!ended) errors_ += QStringLiteral("(it did not end)\n");
    return ended && process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

QString SandboxedProgram::errors() {
    return errors_ + QString::fromUtf8(process_.readAllStandardError());
}

}  // namespace tavlo::test
