#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "support/ProgramHome.h"

namespace tavlo::app {
namespace {

// A Wayland compositor without a screen (weston's headless back end), its socket in the home's runtime folder.
class HeadlessCompositor {
public:
    explicit HeadlessCompositor(const test::ProgramHome& home) : socket_(home.runtimeFolder() + "/wayland-tavlo") {
        QProcessEnvironment environment = home.environment;
        environment.remove(QStringLiteral("DISPLAY"));
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.start(QStringLiteral("weston"),
                       {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=wayland-tavlo"),
                        QStringLiteral("--idle-time=0"), QStringLiteral("--no-config")});
    }
    ~HeadlessCompositor() {
        process_.terminate();
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished(5000);
    }
    HeadlessCompositor(const HeadlessCompositor&) = delete;
    HeadlessCompositor& operator=(const HeadlessCompositor&) = delete;

    // The socket appears once the compositor takes clients.
    bool ready() {
        return QTest::qWaitFor([&] { return QFile::exists(socket_) || process_.state() == QProcess::NotRunning; },
                               test::kProgramStartMs) &&
               QFile::exists(socket_);
    }

private:
    QString socket_;
    QProcess process_;
};

// In a Wayland session, with Qt's Wayland platform on the machine, the program still runs on the X display
// (Xwayland's, played here by the test's Xvfb): its hot key, window reads, pointer and capture are X11's, and a Wayland
// client could neither place its strip nor open its tray menu where the user clicked.
TEST(WaylandSessionStart, TheProgramRunsOnTheXDisplayOfAWaylandSession) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqwayland-generic.so";
    ASSERT_TRUE(QFile::exists(plugin)) << "scripts/install-deps installs Qt's Wayland platform";
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty())
        << "scripts/install-deps installs weston";

    test::ProgramHome home;
    HeadlessCompositor compositor(home);
    ASSERT_TRUE(compositor.ready());
    home.environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    home.environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    home.environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-tavlo"));
    home.environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("tr"));
    QProcess tavlo;
    home.start(tavlo);
    ASSERT_TRUE(tavlo.waitForStarted(test::kProgramStartMs));
    // A first start welcomes the user; the window is on the X display.
    EXPECT_TRUE(test::waitForShownWindow(tavlo, QStringLiteral("merhaba")))
        << tavlo.readAllStandardError().toStdString();
    tavlo.terminate();
    if (!tavlo.waitForFinished(test::kProgramStartMs)) tavlo.kill();
    tavlo.waitForFinished();
}

}  // namespace
}  // namespace tavlo::app
