#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tavlo::test {

// A program run as the sandboxed application `applicationId`: under bwrap, on
// a root of its own made of read-only binds of /usr, /etc and `readable`, the
// session bus's socket, and a /.flatpak-info naming the application, which is
// how the desktop portal and GLib tell a sandboxed caller and its application.
// The machine's own root is never bound into the sandbox: a file bound over it
// would leave its mount point behind there, an empty /.flatpak-info that makes
// every GTK program on the machine take itself for a sandboxed one.
// Stopped with the object.
class SandboxedProgram {
public:
    SandboxedProgram(const QString& applicationId, const QStringList& command, const QStringList& readable = {});
    ~SandboxedProgram();
    SandboxedProgram(const SandboxedProgram&) = delete;
    SandboxedProgram& operator=(const SandboxedProgram&) = delete;

    // Why this machine cannot make the sandbox (its namespaces, binds and mounts),
    // as in a chroot or under a container's seccomp profile, found by making
    // one around a program that does nothing; empty where it can.
    static QString refusal();

    // Closes the program's input and waits for its end: true when it exited with status 0.
    bool finish();
    // Its error output, or why it could not run.
    QString errors();

private:
    bool start(const QString& applicationId, const QStringList& command, const QStringList& readable);

    QTemporaryDir folder_;
    QProcess process_;
    QString errors_;
    bool started_ = false;
};

}  // namespace tavlo::test
