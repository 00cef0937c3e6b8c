#include "support/SandboxedProgram.h"

#include <unistd.h>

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

// The sandbox of an application whose /.flatpak-info is written in `folder`, reaching the session bus at
// `address` (a socket at a path), running `command`; empty, with `errors` saying why, where it cannot be made.
QStringList sandboxArguments(const QTemporaryDir& folder, const QString& applicationId, const QString& address,
                             const QStringList& readable, const QStringList& command, QString& errors) {
    const QString socket = sessionBusSocket(address);
    if (socket.isEmpty()) {
        errors = QStringLiteral("the session bus has no socket at a path to bind: ") + address;
        return {};
    }
    QFile information(folder.filePath(QStringLiteral("flatpak-info")));
    const QByteArray text = QStringLiteral("[Application]\nname=%1\n").arg(applicationId).toUtf8();
    if (!folder.isValid() || !information.open(QIODevice::WriteOnly) || information.write(text) != text.size() ||
        !information.flush()) {
        errors = QStringLiteral("the sandbox's application file could not be written");
        return {};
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
    // The namespaces are named rather than left to bwrap's guess of what the kernel offers, which it reads from
    // /proc/self/ns and a chroot may lack: a user namespace is what lets a user other than root make the others.
    arguments << QStringLiteral("--unshare-ipc") << QStringLiteral("--unshare-pid") << QStringLiteral("--unshare-net")
              << QStringLiteral("--unshare-uts");
    if (::geteuid() != 0) arguments << QStringLiteral("--unshare-user");
    arguments << QStringLiteral("--die-with-parent") << QStringLiteral("--clearenv") << QStringLiteral("--setenv")
              << QStringLiteral("DBUS_SESSION_BUS_ADDRESS") << address << QStringLiteral("--setenv")
              << QStringLiteral("HOME") << QStringLiteral("/tmp") << QStringLiteral("--") << command;
    return arguments;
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
    // The very sandbox a program gets, around a program that does nothing: every bind, namespace and mount in it
    // is tried. One that cannot be described here is no refusal of the machine; the test meets it and says so.
    const QTemporaryDir folder;
    QString errors;
    const QStringList arguments =
        sandboxArguments(folder, QStringLiteral("org.example.Probe"), qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"),
                         {}, {QStringLiteral("/usr/bin/true")}, errors);
    if (arguments.isEmpty()) return {};
    return refusedFacility(QStringLiteral("bwrap's sandbox (its namespaces, binds and mounts of /proc and /dev)"),
                           QStringLiteral("bwrap"), arguments);
}

bool SandboxedProgram::start(const QString& applicationId, const QStringList& command, const QStringList& readable) {
    const QStringList arguments = sandboxArguments(
        folder_, applicationId, qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), readable, command, errors_);
    if (arguments.isEmpty()) return false;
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
