#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "meetings/MeetingApplicationEligibility.h"
#include "platform/linux/X11DesktopWindows.h"
#include "platform/linux/X11ShareableContent.h"
#include "support/AwaitTask.h"

namespace tavlo::test {
namespace {

TEST(RecordableApplicationsTest, ProcessesWithWindowsBecomeApplicationsWithTheirWindowSizes) {
    auto windows = platform::X11DesktopWindows::connect();
    ASSERT_TRUE(windows);
    QWidget large;
    large.setWindowTitle("large");
    large.resize(300, 200);
    large.show();
    QWidget small;
    small.setWindowTitle("small");
    small.resize(100, 60);
    small.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&large, 20'000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&small, 20'000));

    const qint64 self = QCoreApplication::applicationPid();
    platform::ShareableContent content;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Read as another program would see this one.
            content = platform::X11ShareableContent::readNow(*windows, 1);
            return content.windows.size() >= 2;
        },
        20'000));
    ASSERT_EQ(content.applications.size(), 1);
    EXPECT_EQ(content.applications.first().processId, self);
    EXPECT_FALSE(content.applications.first().bundleIdentifier.isEmpty());
    EXPECT_TRUE(content.regularProcessIds.contains(self));
    QList<QSize> sizes;
    for (const auto& window : content.windows) {
        EXPECT_EQ(window.ownerProcessId, self);
        EXPECT_EQ(window.layer, 0);
        sizes << window.size;
    }
    EXPECT_TRUE(sizes.contains(QSize(300, 200)));
    EXPECT_TRUE(sizes.contains(QSize(100, 60)));

    // This program names itself by its window class, and the rule leaves it out.
    platform::X11ShareableContent source(windows.get());
    const platform::ShareableContent own = await(source.read());
    ASSERT_TRUE(own.ownBundleIdentifier);
    const auto& application = own.applications.first();
    EXPECT_FALSE(meetings::MeetingApplicationEligibility::accepts(application.name, application.bundleIdentifier,
                                                                  application.processId, own.ownBundleIdentifier, self,
                                                                  own.regularProcessIds, {self}));
}

}  // namespace
}  // namespace tavlo::test
