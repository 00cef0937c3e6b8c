#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

#include "platform/linux/X11DesktopWindows.h"

namespace tavlo::test {

// A real program of the system, started for the life of this object so that it registers on the accessibility bus,
// and its main window as the window manager lists it.
class RealProgram {
public:
    // `program` is a path, or a name looked up on the path.
    explicit RealProgram(const QString& program, const QStringList& arguments = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
        environment.insert(QStringLiteral("GDK_BACKEND"), QStringLiteral("x11"));
        environment.insert(QStringLiteral("GTK_A11Y"), QStringLiteral("atspi"));
        // GTK 4 draws through OpenGL by default, which Xvfb emulates at length.
        environment.insert(QStringLiteral("GSK_RENDERER"), QStringLiteral("cairo"));
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString path = QFileInfo(program).isAbsolute() ? program : QStandardPaths::findExecutable(program);
        installed_ = !path.isEmpty() && QFileInfo(path).isExecutable();
        if (installed_) process_.start(path, arguments);
    }
    ~RealProgram() {
        process_.terminate();
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished(5000);
    }
    RealProgram(const RealProgram&) = delete;
    RealProgram& operator=(const RealProgram&) = delete;

    bool installed() const { return installed_; }
    qint64 pid() const { return process_.processId(); }

    // Its largest ordinary window once the window manager lists it; generous, since a loaded machine takes seconds
    // to start a program. 0 when none came.
    quint32 waitForWindow(int atLeastWide = 300) {
        quint32 id = 0;
        (void)QTest::qWaitFor(
            [&] {
                qint64 largest = 0;
                for (const auto& window : platform::X11DesktopWindows::shared().onScreenWindows()) {
                    if (window.pid != pid() || window.layer != 0 || !window.bounds ||
                        window.bounds->width() < atLeastWide) {
                        continue;
                    }
                    const qint64 area = qint64(window.bounds->width()) * window.bounds->height();
                    if (area > largest) {
                        largest = area;
                        id = window.id;
                    }
                }
                return id != 0;
            },
            60000);
        return id;
    }

private:
    QProcess process_;
    bool installed_ = false;
};

}  // namespace tavlo::test
