#pragma once

#include <QDBusConnection>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include "support/SocketFolder.h"

namespace tavlo::test {

// A name the bus starts `command` for when a message is sent to it.
struct ActivatableService {
    QString name;
    QString command;
};

// A session bus of the test's own, beside the one a wrapper started, whose
// only service folder holds exactly the activation files given here. They are
// written before the daemon starts, since a bus reads its service folders as
// it starts. Stopped with the object.
class PrivateSessionBus {
public:
    explicit PrivateSessionBus(const QList<ActivatableService>& activatable);
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Whether the bus came up and the connection reached it.
    bool ok() const { return ok_; }
    QDBusConnection connection() const { return QDBusConnection(connectionName_); }
    // Where a program started by the test finds the bus (DBUS_SESSION_BUS_ADDRESS).
    QString address() const { return address_; }

private:
    bool writeConfiguration(const QList<ActivatableService>& activatable) const;
    QString configurationPath() const;

    // Holds the socket too, so it is short whatever TMPDIR is.
    QTemporaryDir folder_{socketFolderTemplate()};
    QProcess daemon_;
    QString connectionName_;
    QString address_;
    bool ok_ = false;
};

}  // namespace tavlo::test
