#include <gtest/gtest.h>

#include <QImage>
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

TEST(LinuxWorkspaceTest, AnApplicationIconComesFromTheEntrysIconKey) {
    test::TemporaryEnvironment environment;
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString png = environment.path() + "/icon.png";
    ASSERT_TRUE(image.save(png));
    const auto entry = [&environment](const QString& name, const QString& icon) {
        return test::ApplicationsTree::write(environment.path() + u'/' + name + ".desktop",
                                             test::ApplicationsTree::entry(name, "Icon=" + icon + "\n"));
    };
    EXPECT_FALSE(LinuxWorkspace::shared().applicationIcon(entry("file", png)).isNull());
    EXPECT_TRUE(LinuxWorkspace::shared().applicationIcon(entry("gone", environment.path() + "/gone.png")).isNull());
    EXPECT_TRUE(LinuxWorkspace::shared().applicationIcon(entry("themed", "tavlo-no-such-icon")).isNull());
    EXPECT_TRUE(LinuxWorkspace::shared().applicationIcon(environment.path() + "/missing.desktop").isNull());
}

}  // namespace
}  // namespace tavlo::platform
