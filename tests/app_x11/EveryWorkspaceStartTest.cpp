#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include "app_x11/ReadyProgram.h"
#include "support/TrayHost.h"

namespace tavlo::app {
namespace {

using test::runTool;

bool viewable(const QString& window) {
    return runTool(QStringLiteral("xwininfo"), {"-id", window}).contains(QStringLiteral("Map State: IsViewable"));
}

QString windowState(const QString& window) {
    return runTool(QStringLiteral("xprop"), {"-id", window, "_NET_WM_DESKTOP", "_NET_WM_STATE"}).simplified();
}

// The program as it starts on the window manager of the run (openbox, or xfwm4 with its default four workspaces,
// which manages a window only once it is mapped and reads a desktop of 0xFFFFFFFF there as its last one): the strip
// is shown on the workspace the user is on, and stays shown as the user goes to every other one.
TEST(EveryWorkspaceStart, TheStripIsShownAtStartAndOnEveryWorkspace) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    const int desktops = runTool(QStringLiteral("xdotool"), {"get_num_desktops"}).trimmed().toInt();
    ASSERT_GE(desktops, 4) << "the window manager's default four workspaces";
    ASSERT_EQ(runTool(QStringLiteral("xdotool"), {"get_desktop"}).trimmed(), QStringLiteral("0"));
    test::ProgramHome home;
    QProcess tavlo;
    QByteArray log;
    ASSERT_TRUE(startReady(home, tavlo, log)) << log.toStdString();
    QString strip;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            strip = runTool(QStringLiteral("xdotool"),
                            {"search", "--pid", QString::number(tavlo.processId()), "--name", "^Zibo Vude$"})
                        .section('\n', 0, 0);
            return !strip.isEmpty();
        },
        test::kProgramStartMs))
        << "the strip was never made";
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewable(strip); }, test::kProgramStartMs))
        << "not shown at start: " << windowState(strip).toStdString();
    for (int step = 1; step <= desktops; ++step) {
        const QString desktop = QString::number(step % desktops);
        runTool(QStringLiteral("xdotool"), {"set_desktop", desktop});
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return runTool(QStringLiteral("xdotool"), {"get_desktop"}).trimmed() == desktop; },
                            test::kProgramStartMs));
        EXPECT_TRUE(QTest::qWaitFor([&] { return viewable(strip); }, 5000))
            << "not shown on workspace " << desktop.toStdString() << ": " << windowState(strip).toStdString();
    }
    tavlo.terminate();
    ASSERT_TRUE(tavlo.waitForFinished(test::kProgramStartMs));
}

}  // namespace
}  // namespace tavlo::app
