#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace tavlo::platform {

// A program with windows on the desktop, as the user knows it.
struct ApplicationProcess {
    qint64 pid = 0;
    // Its desktop entry's name in the user's language, else its window class.
    QString name;
    // It shows ordinary application windows (not only docks, panels,
    // the desktop background or windows kept off the task bar).
    bool regular = false;

    friend bool operator==(const ApplicationProcess&, const ApplicationProcess&) = default;
};

// The applications behind the desktop's windows: which one is in front,
// whether its window is ready, asking one to quit, and each application
// becoming active. Main thread only.
class ApplicationProcesses : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The process of the active window; none when no window is active or it names no process.
    virtual std::optional<ApplicationProcess> frontmost() const = 0;
    // Every process with a window, once each.
    virtual QList<ApplicationProcess> running() const = 0;
    // The process shows an ordinary window that is mapped on the screen.
    virtual bool hasReadyWindow(qint64 pid) const = 0;
    // The process that draws the desktop background (the file manager's desktop), when one does.
    virtual std::optional<qint64> desktopOwner() const = 0;
    // Asks each of the process's windows to close, as its close button would;
    // the program may still refuse. False when it has no window to ask.
    virtual bool requestQuit(qint64 pid) = 0;

signals:
    // The active window's process became another regular application; a
    // switch between the windows of one program is no activation.
    void applicationActivated(const tavlo::platform::ApplicationProcess& application);
};

}  // namespace tavlo::platform
