#include <gtest/gtest.h>
#include <QRegularExpression>

#include "AccessibleFixture.h"
#include "ActOnWorker.h"
#include "DesktopElementActions.h"
#include "ListedNumber.h"
#include "StartedProgramsEnvironment.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"

namespace tavlo::test {
namespace {

// An element renamed or deleted between the assistant's read and its action
// is no longer the one the read named: nothing is pressed, and the answer
// says to read again. The program hears of no press at all.
TEST(ChangedElementTest, AnElementChangedSinceTheReadIsNotActedOn) {
    struct Change {
        const char* command;
        const char* element;
        const char* action;
        const char* expected;  // the name the model gives, empty for none
    };
    platform::AtSpiAccessibility accessibility;
    assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);
    DesktopElementActions desktop(reader);
    ASSERT_TRUE(desktop.ready());
    StartedProgramsEnvironment environment({{"QT_SCALE_FACTOR", QByteArray("1")}});
    for (const Change& change :
         {Change{"rename-item", "Öğe bir", "click", "Öğe bir"}, Change{"rename-item", "Öğe bir", "select", ""},
          Change{"delete", "Geçici", "click", "Geçici"}, Change{"delete", "Geçici", "press", ""}}) {
        const QString element = QString::fromUtf8(change.element);
        SCOPED_TRACE(std::string(change.command) + " then " + change.action + " " + change.element);
        AccessibleFixture fixture({QStringLiteral("--many"), QStringLiteral("8"), QStringLiteral("--list")});
        ASSERT_TRUE(fixture.started());
        ASSERT_TRUE(QTest::qWaitFor([&] { return accessibility.application(fixture.pid()).has_value(); }, 20000));
        const QString list = reader.read(fixture.pid(), fixture.window(), QStringLiteral("Erişim"), 300);
        const int id = listedNumber(reader, element);
        ASSERT_GE(id, 0) << qPrintable(list);

        fixture.send(change.command);
        ASSERT_TRUE(fixture.waitForLine(QStringLiteral("changed ") + QString::fromLatin1(change.command)));
        const QString answer = actOnWorker(desktop.actions(), id, QString::fromLatin1(change.action), {}, false,
                                           QString::fromUtf8(change.expected));
        EXPECT_TRUE(answer.contains(QStringLiteral("Nothing was done")) &&
                    answer.contains(QStringLiteral("call read_ui again")))
            << qPrintable(answer);

        // A press sent before the answer reaches the program before the next read's reply does.
        reader.read(fixture.pid(), fixture.window(), QStringLiteral("Erişim"), 300);
        const QStringList heard =
            fixture.lines().filter(QRegularExpression(QStringLiteral("^(pressed|clicked|triggered)")));
        EXPECT_EQ(heard, QStringList()) << qPrintable(heard.join(u','));
    }
}

}  // namespace
}  // namespace tavlo::test
