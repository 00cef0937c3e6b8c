#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>

namespace tavlo::test {

// A service a test starts under a name that an earlier test's service has just
// held: until the bus has noticed that the earlier one is gone, the name still
// has an owner, and a check that only asks whether the name is owned passes on
// a process that no longer answers. These wait for the owner itself.

// Waits until `process` owns `name` on `bus` (the owner's connection belongs to
// its process id); false once the process is no longer running, or after 20 s.
bool waitUntilOwnedBy(const QDBusConnection& bus, const QString& name, const QProcess& process);

// Waits until nobody owns `name` on `bus`, as after its owner was stopped, so
// that the next service to take it finds it free; false after 20 s.
bool waitUntilReleased(const QDBusConnection& bus, const QString& name);

}  // namespace tavlo::test
