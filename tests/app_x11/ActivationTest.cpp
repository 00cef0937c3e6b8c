#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <csignal>

#include "core/Clock.h"
#include "core/Preferences.h"
#include "launcher/ApplicationCatalog.h"
#include "launcher/Store.h"
#include "platform/DesktopEntry.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/X11DesktopWindows.h"
#include "platform/memory/MemoryLoginItem.h"
#include "support/ApplicationsTree.h"
#include "support/BuildPaths.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::app {
namespace {

using ::tavlo::test::ApplicationsTree;

QList<qint64> startedProcesses(const QString& log) {
    QFile file(log);
    QList<qint64> pids;
    if (!file.open(QIODevice::ReadOnly)) return pids;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty()) pids.append(line.toLongLong());
    }
    return pids;
}

// Ends the fixture programs a test started, however the test ends.
struct StopStartedProcesses {
    QString log;
    ~StopStartedProcesses() {
        for (const qint64 pid : startedProcesses(log)) ::kill(pid_t(pid), SIGTERM);
    }
};

quint32 windowOf(const platform::X11DesktopWindows& display, qint64 pid) {
    for (const auto& window : display.clientWindows()) {
        if (window.pid == pid) return window.id;
    }
    return 0;
}

// For failure messages: what the window manager lists.
std::string windowList(const platform::X11DesktopWindows& display) {
    QStringList lines;
    for (const auto& window : display.clientWindows()) {
        lines << QStringLiteral("%1 pid %2 %3").arg(window.id).arg(window.pid).arg(window.instance);
    }
    lines << QStringLiteral("active %1").arg(display.activeWindow());
    return lines.join(QStringLiteral("; ")).toStdString();
}

constexpr int kPatience = 30000;  // ms, for another process and the window manager, even on a loaded machine

// A running application is brought forward through the window manager
// instead of being started a second time; each open that worked is counted.
TEST(ActivationTest, AnOpenApplicationIsBroughtForwardInsteadOfStartedAgain) {
    ::tavlo::test::TemporaryEnvironment environment;
    ::tavlo::test::ApplicationsTree tree(environment);
    const QString log = environment.path() + "/starts log.txt";
    const StopStartedProcesses stop{log};
    const QString exec = platform::quoteExecArgument(QString::fromUtf8(tavlo::build_paths::kFixtureWindow)) + u' ' +
                         platform::quoteExecArgument(log);
    ApplicationsTree::write(tree.userFolder() + "/fixture-app.desktop",
                            ApplicationsTree::entry("Fixture", "Exec=" + platform::escapeDesktopString(exec) + "\n"));

    const auto display = platform::X11DesktopWindows::connect();
    ASSERT_TRUE(display) << "needs an X display with an EWMH window manager";
    core::FakeClock clock;
    platform::MemoryLoginItem loginItem;
    const auto preferences = core::Preferences::inMemory();
    launcher::ApplicationCatalog catalog(platform::ApplicationFolders::fromEnvironment(), clock);
    launcher::Store store(
        launcher::StoreServices{launcher::StoreLocation::inFolder(environment.dataDir(), QStringLiteral("config.json")),
                                platform::LinuxWorkspace::shared(), loginItem,
                                platform::ApplicationFolders::fromEnvironment(), catalog, *preferences, clock, clock});
    store.setItems(
        {launcher::Item(QStringLiteral("Fixture"), launcher::item_types::kApp, QStringLiteral("fixture-app"))});
    const auto launches = [&store] { return store.items().at(0).launchCount(); };

    store.open(store.items().at(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return launches() == 1; }, kPatience));
    ASSERT_TRUE(QTest::qWaitFor([&] { return startedProcesses(log).size() == 1; }, kPatience));
    const qint64 pid = startedProcesses(log).at(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return windowOf(*display, pid) != 0; }, kPatience))
        << "pid " << pid << ": " << windowList(*display);
    const quint32 fixtureWindow = windowOf(*display, pid);

    // Another application (a copy of the program under another name) takes the focus.
    const QString otherProgram = environment.path() + "/other-program";
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(tavlo::build_paths::kFixtureWindow), otherProgram));
    const QString otherLog = environment.path() + "/other starts.txt";
    const StopStartedProcesses stopOther{otherLog};
    ASSERT_TRUE(QProcess::startDetached(otherProgram, {otherLog}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return startedProcesses(otherLog).size() == 1; }, kPatience));
    const qint64 otherPid = startedProcesses(otherLog).at(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return windowOf(*display, otherPid) != 0; }, kPatience));
    const quint32 otherWindow = windowOf(*display, otherPid);
    display->activate(otherWindow);
    ASSERT_TRUE(QTest::qWaitFor([&] { return display->activeWindow() == otherWindow; }, kPatience));

    store.open(store.items().at(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return launches() == 2; }, kPatience));
    EXPECT_TRUE(QTest::qWaitFor([&] { return display->activeWindow() == fixtureWindow; }, kPatience))
        << windowList(*display);
    // A second start would show in the log within this time.
    EXPECT_FALSE(QTest::qWaitFor([&] { return startedProcesses(log).size() > 1; }, 1500));

    // Restoring a running application without a desktop entry raises its windows.
    display->activate(otherWindow);
    ASSERT_TRUE(QTest::qWaitFor([&] { return display->activeWindow() == otherWindow; }, kPatience));
    launcher::ApplicationOpener(platform::LinuxWorkspace::shared()).restore({pid, std::nullopt, {fixtureWindow}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return display->activeWindow() == fixtureWindow; }, kPatience))
        << windowList(*display);
}

}  // namespace
}  // namespace tavlo::app
