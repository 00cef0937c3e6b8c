#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QString>
#include <QVariantList>

namespace tavlo::test {

// The interface of dbusmock's own methods (AddMethod, GetMethodCalls, EmitSignal...).
inline const QString kMockInterface = QStringLiteral("org.freedesktop.DBus.Mock");

// One python3-dbusmock template (logind, upower, ...) on the bus a wrapper
// started (with-system-bus, with-session-bus), stopped with the object.
class DBusMock {
public:
    enum class Bus { system, session };

    // Starts dbusmock with `arguments` (such as {"-t", "logind"}, or a bus name, path and
    // interface) and waits until it owns `busName` itself (not an earlier mock that the bus
    // has not yet seen go); ok() tells whether it came up. Stopped, it waits until the name is free.
    DBusMock(Bus bus, const QStringList& arguments, const QString& busName);
    ~DBusMock();
    DBusMock(const DBusMock&) = delete;
    DBusMock& operator=(const DBusMock&) = delete;

    bool ok() const { return ok_; }
    QDBusConnection connection() const;
    // Calls a method on the mock and returns the reply (an error reply on failure).
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments = {});
    // The arguments of every call of `method` on the object at `path`, in order (dbusmock's GetMethodCalls).
    QList<QVariantList> methodCalls(const QString& path, const QString& method);
    // Emits a signal from `path` through the mock's own EmitSignal.
    QDBusMessage emitSignal(const QString& path, const QString& interface, const QString& name,
                            const QString& signature, const QVariantList& arguments);

private:
    Bus bus_;
    QString busName_;
    QProcess process_;
    bool ok_ = false;
};

}  // namespace tavlo::test
