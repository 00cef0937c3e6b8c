#include <gtest/gtest.h>

#include "AccessibleFixture.h"
#include "ActOnWorker.h"
#include "DesktopElementActions.h"
#include "ListedNumber.h"
#include "StartedProgramsEnvironment.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"

namespace tavlo::test {
namespace {

// A program may answer an accessible action only once it has done what the action set off: a Qt box toggled
// through its action answers when the program's work on the toggle ends. Such an action is done once, not clicked
// again for want of an answer, and the model is told it was asked and not yet answered.
TEST(BusyProgramTest, ABoxWhoseProgramWorksOnAfterTheToggleIsToggledOnce) {
    StartedProgramsEnvironment environment({{"QT_SCALE_FACTOR", QByteArray("1")}});
    platform::AtSpiAccessibility accessibility;
    assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);
    DesktopElementActions desktop(reader);
    ASSERT_TRUE(desktop.ready());
    AccessibleFixture fixture({QStringLiteral("--busy")});
    ASSERT_TRUE(fixture.started());
    ASSERT_TRUE(QTest::qWaitFor([&] { return accessibility.application(fixture.pid()).has_value(); }, 20000));
    const auto read = [&] { return reader.read(fixture.pid(), fixture.window(), QStringLiteral("Erişim"), 300); };
    const QString before = read();
    const int box = listedNumber(reader, QStringLiteral("Ağır kutu"));
    ASSERT_GE(box, 0) << qPrintable(before);

    const QString answer =
        actOnWorker(desktop.actions(), box, QStringLiteral("press"), {}, false, QStringLiteral("Ağır kutu"));
    EXPECT_TRUE(
        answer.startsWith(QStringLiteral("Pressed “Ağır kutu”. The app has not answered yet: it may still be "
                                         "busy with it, or be showing a menu or dialog it opened.")))
        << qPrintable(answer);
    ASSERT_TRUE(fixture.waitForLine(QStringLiteral("toggled:Ağır kutu:on")));
    // A read is answered once the program is done with all it was sent before.
    const QString after = read();
    EXPECT_TRUE(after.contains(QStringLiteral("checkbox \"Ağır kutu\" = \"on\""))) << qPrintable(after);
    EXPECT_EQ(fixture.lines().filter(QStringLiteral("toggled:")), QStringList{QStringLiteral("toggled:Ağır kutu:on")});
    EXPECT_TRUE(fixture.lines().filter(QStringLiteral("pressed ")).isEmpty()) << "the pointer clicked it too";
}

}  // namespace
}  // namespace tavlo::test
