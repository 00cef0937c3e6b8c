#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "app_x11/ReadyProgram.h"
#include "support/TrayHost.h"

namespace tavlo::app {
namespace {

using test::runTool;

// A window the window manager manages, as a taskbar reads it: its type and its states.
struct ManagedWindow {
    QString id;
    QString type;
    QString states;
    QString title;
};

// The windows of process `pid` in the window manager's client list, which taskbars and pagers list from.
QList<ManagedWindow> managedWindowsOf(qint64 pid) {
    QList<ManagedWindow> windows;
    const QString list = runTool(QStringLiteral("xprop"), {"-root", "_NET_CLIENT_LIST"});
    for (const QRegularExpressionMatch& id : QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(list)) {
        const QString properties =
            runTool(QStringLiteral("xprop"),
                    {"-id", id.captured(), "_NET_WM_PID", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_NAME"});
        if (!properties.contains(QStringLiteral("_NET_WM_PID(CARDINAL) = %1\n").arg(pid))) continue;
        const auto line = [&](const QString& name) {
            const QRegularExpressionMatch found = QRegularExpression(QStringLiteral("^%1\\(ATOM\\) = (.*)$").arg(name),
                                                                     QRegularExpression::MultilineOption)
                                                      .match(properties);
            return found.captured(1);
        };
        const QRegularExpressionMatch title =
            QRegularExpression(QStringLiteral("^_NET_WM_NAME\\(UTF8_STRING\\) = \"(.*)\"$"),
                               QRegularExpression::MultilineOption)
                .match(properties);
        windows.append({id.captured(), line(QStringLiteral("_NET_WM_WINDOW_TYPE")),
                        line(QStringLiteral("_NET_WM_STATE")), title.captured(1)});
    }
    return windows;
}

// The program's own floating surfaces: Qt gives its tool windows the utility type.
QList<ManagedWindow> surfacesOf(qint64 pid) {
    QList<ManagedWindow> surfaces;
    for (const ManagedWindow& window : managedWindowsOf(pid))
        if (window.type.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_UTILITY"))) surfaces.append(window);
    return surfaces;
}

// The strip and the popovers it opens are parts of the program's interface, not windows to switch to: a taskbar
// (LXQt's, Xfce's tasklist) and a pager leave them out. The states are set before the window manager maps them, as
// some window managers read them only then, and again each time a popover is shown anew.
TEST(TaskbarListing, TheStripAndItsPopoversStayOutOfTaskbarsAndPagers) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    test::ProgramHome home;
    QProcess tavlo;
    QByteArray log;
    ASSERT_TRUE(startReady(home, tavlo, log)) << log.toStdString();
    const auto allOutOfTaskbars = [](const QList<ManagedWindow>& surfaces) {
        for (const ManagedWindow& surface : surfaces)
            if (!surface.states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")) ||
                !surface.states.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER")))
                return false;
        return !surfaces.isEmpty();
    };
    QList<ManagedWindow> surfaces;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !(surfaces = surfacesOf(tavlo.processId())).isEmpty(); }, test::kProgramStartMs))
        << "the strip never showed";
    EXPECT_TRUE(allOutOfTaskbars(surfaces)) << surfaces.first().states.toStdString();
    // The strip has a title of its own, which a compositor's window rule (sway's for_window) can place it by.
    EXPECT_EQ(surfaces.first().title, QStringLiteral("Zibo Vude"));

    // A second start brings Zibo to the front in a popover of the strip; twice, so it is shown anew.
    for (int opening = 0; opening < 2; ++opening) {
        QProcess second;
        home.start(second);
        ASSERT_TRUE(second.waitForFinished(test::kProgramStartMs));
        const qsizetype strip = 1;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (surfaces = surfacesOf(tavlo.processId())).size() > strip; },
                                    test::kProgramStartMs))
            << "no popover opened";
        for (const ManagedWindow& surface : surfaces) {
            SCOPED_TRACE(surface.id.toStdString());
            EXPECT_TRUE(surface.states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")))
                << surface.states.toStdString();
            EXPECT_TRUE(surface.states.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER")))
                << surface.states.toStdString();
            EXPECT_TRUE(surface.states.contains(QStringLiteral("_NET_WM_STATE_ABOVE"))) << surface.states.toStdString();
        }
        // The popover is called by the program's name alone, so a rule for the strip leaves it where it opens.
        QStringList titles;
        for (const ManagedWindow& surface : surfaces) titles.append(surface.title);
        titles.sort();
        EXPECT_EQ(titles, QStringList({QStringLiteral("Zibo"), QStringLiteral("Zibo Vude")}));
        runTool(QStringLiteral("xdotool"), {"key", "Escape"});
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return surfacesOf(tavlo.processId()).size() == strip; }, test::kProgramStartMs))
            << "Escape left the popover open";
    }
    tavlo.terminate();
    ASSERT_TRUE(tavlo.waitForFinished(test::kProgramStartMs));
}

}  // namespace
}  // namespace tavlo::app
