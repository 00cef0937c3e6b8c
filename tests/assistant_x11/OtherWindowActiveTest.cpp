#include <gtest/gtest.h>

#include "AccessibleFixture.h"
#include "ActOnWorker.h"
#include "DesktopElementActions.h"
#include "ListedNumber.h"
#include "StartedProgramsEnvironment.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "platform/linux/X11DesktopWindows.h"

namespace tavlo::test {
namespace {

// With another window of the same program active, a field of the window
// read takes the focus and the typing: the program's topmost window was
// brought to the front instead, Qt kept its keyboard there, and every focus
// and set_text was refused. The other window is a palette over the program's
// own window or a second window beside it; neither lies over the field.
TEST(OtherWindowActiveTest, AFieldOfTheWindowReadTakesFocusAndTypingWhileAnotherWindowOfTheProgramIsActive) {
    StartedProgramsEnvironment environment({{"QT_SCALE_FACTOR", "1"}, {"GDK_SCALE", "1"}});
    const QString note = QStringLiteral(" Call read_ui again to check the result before telling the user it worked.");
    struct Case {
        const char* option;
        const char* reported;  // the word the fixture tells the other window's id with
        const char* action;
        QString answer;
    };
    for (const Case& c : {
             Case{"--palette", "palette", "set_text", QStringLiteral("Typed into “Ad”. The field now reads “x y”.")},
             Case{"--palette", "palette", "focus", QStringLiteral("Focused “Ad”.")},
             Case{"--second", "second", "set_text", QStringLiteral("Typed into “Ad”. The field now reads “x y”.")},
             Case{"--second", "second", "focus", QStringLiteral("Focused “Ad”.")},
         }) {
        SCOPED_TRACE(std::string(c.option) + " " + c.action);
        AccessibleFixture fixture({QStringLiteral("--many"), QStringLiteral("8"), QString::fromLatin1(c.option)});
        ASSERT_TRUE(fixture.started());
        const quint32 other = fixture.waitForWord(QString::fromLatin1(c.reported)).value_or(QString()).toUInt();
        ASSERT_NE(other, 0U);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return platform::X11DesktopWindows::shared().activeWindow() == other; }, 20000));
        platform::AtSpiAccessibility accessibility;
        assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);
        DesktopElementActions desktop(reader);
        ASSERT_TRUE(desktop.ready());
        ASSERT_TRUE(QTest::qWaitFor([&] { return accessibility.application(fixture.pid()).has_value(); }, 20000));
        const QString list = reader.read(fixture.pid(), fixture.window(), QStringLiteral("Erişim"), 300);
        const int id = listedNumber(reader, QStringLiteral("Ad"));
        ASSERT_GE(id, 0) << qPrintable(list);

        const QString answer = actOnWorker(desktop.actions(), id, QString::fromLatin1(c.action), QStringLiteral("x y"),
                                           false, QStringLiteral("Ad"));
        EXPECT_EQ(answer, c.answer + note);
        EXPECT_EQ(platform::X11DesktopWindows::shared().activeWindow(), fixture.window());
        const QStringList lines = fixture.lines();
        EXPECT_TRUE(lines.contains(QStringLiteral("focus:Ad"))) << qPrintable(lines.join(u','));
        EXPECT_EQ(lines.contains(QStringLiteral("edited:Ad:x y")), c.action == std::string_view("set_text"))
            << qPrintable(lines.join(u','));
    }
}

}  // namespace
}  // namespace tavlo::test
