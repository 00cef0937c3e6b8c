#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include "platform/linux/LinuxWorkspace.h"
#include "support/ApplicationsTree.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::platform {
namespace {

struct Report {
    bool called = false;
    bool opened = true;
    bool onMainThread = false;
};

// Opening something that is no application fails before any window or
// process is touched, so this runs without a display.
TEST(LinuxWorkspaceTest, OpeningWhatIsNoApplicationReportsFailureOnTheMainThread) {
    test::TemporaryEnvironment environment;
    const QString notAnEntry = test::ApplicationsTree::write(environment.path() + "/notes.txt", "just text");
    const QString noCommand =
        test::ApplicationsTree::write(environment.path() + "/link.desktop", "[Desktop Entry]\nType=Link\nName=L\n");
    for (const QString& path : {notAnEntry, noCommand, environment.path() + "/missing.desktop"}) {
        QObject context;
        Report report;
        LinuxWorkspace::shared().openApplication(path, &context, [&report](bool opened) {
            report = {true, opened, QThread::currentThread() == qApp->thread()};
        });
        ASSERT_TRUE(QTest::qWaitFor([&report] { return report.called; }, 5000));
        EXPECT_FALSE(report.opened) << path.toStdString();
        EXPECT_TRUE(report.onMainThread);
    }
}

TEST(LinuxWorkspaceTest, NoReportReachesADestroyedContext) {
    test::TemporaryEnvironment environment;
    bool called = false;
    {
        QObject context;
        LinuxWorkspace::shared().openApplication(environment.path() + "/missing.desktop", &context,
                                                 [&called](bool) { called = true; });
    }
    QObject later;
    bool laterCalled = false;
    LinuxWorkspace::shared().openApplication(environment.path() + "/missing.desktop", &later,
                                             [&laterCalled](bool) { laterCalled = true; });
    ASSERT_TRUE(QTest::qWaitFor([&laterCalled] { return laterCalled; }, 5000));
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace tavlo::platform
