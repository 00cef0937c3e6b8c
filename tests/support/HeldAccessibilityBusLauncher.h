#pragma once

#include <signal.h>
#include <sys/types.h>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QString>

namespace tavlo::test {

// The desktop session's accessibility bus launcher, paused while the object holds it: a program that asks it for the
// accessibility bus's address gets its answer only once `release()` is called, as on a machine too busy to answer a
// starting program at once. The bus itself, and whoever already joined it, go on. Released with the object.
class HeldAccessibilityBusLauncher {
public:
    HeldAccessibilityBusLauncher() {
        const auto owner = QDBusConnection::sessionBus().interface()->servicePid(QStringLiteral("org.a11y.Bus"));
        if (!owner.isValid()) {
            refusal_ = QStringLiteral("nobody owns org.a11y.Bus on the session bus: ") + owner.error().message();
            return;
        }
        pid_ = static_cast<pid_t>(owner.value());
        if (kill(pid_, SIGSTOP) != 0) {
            refusal_ = QStringLiteral("the accessibility bus launcher (%1) could not be paused").arg(pid_);
            pid_ = 0;
        }
    }
    ~HeldAccessibilityBusLauncher() { release(); }
    HeldAccessibilityBusLauncher(const HeldAccessibilityBusLauncher&) = delete;
    HeldAccessibilityBusLauncher& operator=(const HeldAccessibilityBusLauncher&) = delete;

    // Why the launcher is not held; empty where it is.
    const QString& refusal() const { return refusal_; }
    void release() {
        if (pid_ != 0) kill(pid_, SIGCONT);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
    QString refusal_;
};

}  // namespace tavlo::test
