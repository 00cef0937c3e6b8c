#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tavlo::test {

// The desktop's own portal program (xdg-desktop-portal) on the session bus a
// wrapper started, as a desktop runs it: it finds the calling application the
// way it does on any machine, and hands the given interfaces on to the
// backend `backendName`, which the test serves. The backend is found through
// a portal file of the test's own, never through what the machine has
// installed. Stopped with the object.
class DesktopPortal {
public:
    DesktopPortal(const QString& backendName, const QStringList& backendInterfaces);
    ~DesktopPortal();
    DesktopPortal(const DesktopPortal&) = delete;
    DesktopPortal& operator=(const DesktopPortal&) = delete;

    // Whether the portal came up and owns its name.
    bool ok() const { return ok_; }
    // What the portal wrote, to tell why it did not come up.
    QString output();

private:
    bool writePortalFile(const QString& backendName, const QStringList& backendInterfaces) const;

    QTemporaryDir folder_;
    QProcess process_;
    bool ok_ = false;
};

}  // namespace tavlo::test
