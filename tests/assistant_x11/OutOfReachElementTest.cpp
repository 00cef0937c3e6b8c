#include <gtest/gtest.h>

#include "ActOnWorker.h"
#include "ChangingProgram.h"
#include "DesktopElementActions.h"
#include "ListedNumber.h"
#include "StartedProgramsEnvironment.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"

namespace tavlo::test {
namespace {

const char* toolkitName(int toolkit) {
    return toolkit == 0 ? "Qt" : toolkit == 3 ? "GTK 3" : "GTK 4";
}

struct Change {
    int toolkit;  // 0 for Qt, else GTK's major version
    ChangingProgram::Extra extra;
    const char* command;
    const char* element;
    const char* action;
    const char* answer;  // a part of the answer
};

// Reads the program's window, changes it, then acts by the number the read
// gave `element`, as the model does; the answer must say that nothing was
// done and why, and the program hears no press at all. Toolkits answer an
// accessibility action on a disabled, hidden or blocked control as done, so
// only what the control shows now may decide.
void expectNothingDone(const Change& change) {
    SCOPED_TRACE(std::string(toolkitName(change.toolkit)) + ": " + change.command + " then " + change.action + " " +
                 change.element);
    platform::AtSpiAccessibility accessibility;
    assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);
    DesktopElementActions desktop(reader);
    ASSERT_TRUE(desktop.ready());
    ChangingProgram program(change.toolkit, change.extra);
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(QTest::qWaitFor([&] { return accessibility.application(program.pid()).has_value(); }, 20000));
    const QString list = reader.read(program.pid(), program.window(), program.title(), 300);
    const QString element = QString::fromUtf8(change.element);
    const int id = listedNumber(reader, element);
    ASSERT_GE(id, 0) << qPrintable(list);

    ASSERT_TRUE(program.change(change.command));
    const QString answer = actOnWorker(desktop.actions(), id, QString::fromLatin1(change.action), {}, false, element);
    EXPECT_TRUE(answer.contains(QString::fromUtf8(change.answer))) << qPrintable(answer);
    EXPECT_TRUE(answer.contains(QStringLiteral("othing was done")) || answer.contains(QStringLiteral(" was not ")))
        << qPrintable(answer);
    // An accessibility action sent before the answer reaches the program before this read's reply does.
    reader.attributes(reader.table().entries.at(id).element);
    EXPECT_EQ(program.heard(), QStringList()) << qPrintable(program.heard().join(u','));
}

TEST(OutOfReachElementTest, ADisabledControlIsNeitherPressedNorClicked) {
    StartedProgramsEnvironment environment({{"QT_SCALE_FACTOR", "1"}, {"GDK_SCALE", "1"}});
    for (const int toolkit : {0, 3, 4}) {
        for (const char* action : {"press", "click"}) {
            expectNothingDone({toolkit, ChangingProgram::Extra::None, "disable", "Kaydet", action,
                               "“Kaydet” is disabled, so nothing was done."});
        }
    }
}

TEST(OutOfReachElementTest, AControlNoLongerShownIsNotActedOn) {
    StartedProgramsEnvironment environment({{"QT_SCALE_FACTOR", "1"}, {"GDK_SCALE", "1"}});
    const char* notShown = " is not shown on screen now";
    for (const Change& change : {
             Change{0, ChangingProgram::Extra::None, "hide", "Kaydet", "press", notShown},
             Change{3, ChangingProgram::Extra::None, "hide", "Vazgeç", "press", notShown},
             Change{4, ChangingProgram::Extra::None, "hide", "Vazgeç", "press", notShown},
             Change{0, ChangingProgram::Extra::Pages, "tab", "A düğmesi", "press", notShown},
             Change{3, ChangingProgram::Extra::Pages, "tab", "A düğmesi", "press", notShown},
             Change{4, ChangingProgram::Extra::Pages, "tab", "A düğmesi", "press", notShown},
             Change{4, ChangingProgram::Extra::Pages, "tab", "C düğmesi", "open", notShown},
             Change{0, ChangingProgram::Extra::None, "close", "Kaydet", "press", ""},
             Change{3, ChangingProgram::Extra::None, "close", "Kaydet", "press", ""},
             Change{4, ChangingProgram::Extra::None, "close", "Kaydet", "focus", ""},
         }) {
        expectNothingDone(change);
    }
}

TEST(OutOfReachElementTest, AModalDialogOfTheProgramBlocksItsOtherControls) {
    StartedProgramsEnvironment environment({{"QT_SCALE_FACTOR", "1"}, {"GDK_SCALE", "1"}});
    for (const int toolkit : {0, 3, 4}) {
        expectNothingDone({toolkit, ChangingProgram::Extra::None, "modal", toolkit == 0 ? "Kaydet" : "Vazgeç", "press",
                           " cannot be used now: the app's dialog “Onay” takes all its input"});
    }
}

// GTK 3 and GTK 4 rows carry no name of their own: the text they show is
// their label's, and a row renamed since the read is another row to the user.
TEST(OutOfReachElementTest, ARenamedGtkRowIsNotActedOn) {
    StartedProgramsEnvironment environment({{"GDK_SCALE", QByteArray("1")}});
    for (const int toolkit : {3, 4}) {
        for (const char* action : {"click", "select"}) {
            expectNothingDone({toolkit, ChangingProgram::Extra::List, "rename-item", "Öğe bir", action,
                               "“Öğe bir” is now “Öğe iki”. Nothing was done"});
        }
    }
}

// A notebook's or a stack's page shown again is acted on, by click and by
// press: GTK 3 gives a notebook's page the place of its tab alone, which must
// not pass for something lying over the page's controls.
TEST(OutOfReachElementTest, AControlOnAPageShownAgainIsActedOn) {
    StartedProgramsEnvironment environment({{"QT_SCALE_FACTOR", "1"}, {"GDK_SCALE", "1"}});
    platform::AtSpiAccessibility accessibility;
    assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);
    DesktopElementActions desktop(reader);
    ASSERT_TRUE(desktop.ready());
    for (const int toolkit : {0, 3, 4}) {
        SCOPED_TRACE(toolkitName(toolkit));
        ChangingProgram program(toolkit, ChangingProgram::Extra::Pages);
        ASSERT_TRUE(program.started());
        ASSERT_TRUE(QTest::qWaitFor([&] { return accessibility.application(program.pid()).has_value(); }, 20000));
        ASSERT_TRUE(program.change("tab"));
        ASSERT_TRUE(program.change("tab"));
        const QString list = reader.read(program.pid(), program.window(), program.title(), 300);
        QStringList expected;
        for (const auto& [name, action, done] :
             {std::tuple{"A düğmesi", "click", "Clicked"}, std::tuple{"A düğmesi", "press", "Pressed"},
              std::tuple{"C düğmesi", "press", "Pressed"}}) {
            const QString element = QString::fromUtf8(name);
            const int id = listedNumber(reader, element);
            // The Qt window has no stack.
            if (toolkit == 0 && id < 0) continue;
            ASSERT_GE(id, 0) << qPrintable(list);
            const QString answer = actOnWorker(desktop.actions(), id, QString::fromLatin1(action), {}, false, element);
            EXPECT_TRUE(answer.startsWith(QString::fromLatin1(done) + QStringLiteral(" “") + element))
                << action << ": " << qPrintable(answer);
            expected.append(element);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return program.heard() == expected; }, 10000))
            << qPrintable(program.heard().join(u','));
    }
}

// GTK 4 keeps the controls of a page it no longer shows "visible", at the
// place they had: the read lists only the shown page's, and they are pressed.
TEST(OutOfReachElementTest, TheReadListsOnlyTheShownPagesOfAGtk4Window) {
    StartedProgramsEnvironment environment({{"GDK_SCALE", QByteArray("1")}});
    platform::AtSpiAccessibility accessibility;
    assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);
    DesktopElementActions desktop(reader);
    ASSERT_TRUE(desktop.ready());
    ChangingProgram program(4, ChangingProgram::Extra::Pages);
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(QTest::qWaitFor([&] { return accessibility.application(program.pid()).has_value(); }, 20000));
    const auto listed = [&](const char* name) { return listedNumber(reader, QString::fromUtf8(name)) >= 0; };
    QString list = reader.read(program.pid(), program.window(), program.title(), 300);
    EXPECT_TRUE(listed("A düğmesi") && listed("C düğmesi")) << qPrintable(list);
    EXPECT_FALSE(listed("B düğmesi") || listed("D düğmesi")) << qPrintable(list);

    ASSERT_TRUE(program.change("tab"));
    list = reader.read(program.pid(), program.window(), program.title(), 300);
    EXPECT_TRUE(listed("B düğmesi") && listed("D düğmesi")) << qPrintable(list);
    EXPECT_FALSE(listed("A düğmesi") || listed("C düğmesi")) << qPrintable(list);
    for (const char* name : {"B düğmesi", "D düğmesi"}) {
        const QString answer = actOnWorker(desktop.actions(), listedNumber(reader, QString::fromUtf8(name)),
                                           QStringLiteral("click"), {}, false, QString::fromUtf8(name));
        EXPECT_TRUE(answer.startsWith(QStringLiteral("Clicked “") + QString::fromUtf8(name) + QStringLiteral("”.")))
            << qPrintable(answer);
    }
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return program.heard() == QStringList{QStringLiteral("B düğmesi"), QStringLiteral("D düğmesi")};
        },
        10000))
        << qPrintable(program.heard().join(u','));
}

// A window closed and shown again keeps its controls on Qt and GTK 3, which are acted on; GTK 4 makes the window
// anew, and an element read in the one closed is refused as gone with it, never as out of the pointer's reach.
TEST(OutOfReachElementTest, AnElementReadBeforeItsWindowWasClosedAndReopened) {
    StartedProgramsEnvironment environment({{"QT_SCALE_FACTOR", "1"}, {"GDK_SCALE", "1"}});
    platform::AtSpiAccessibility accessibility;
    assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);
    DesktopElementActions desktop(reader);
    ASSERT_TRUE(desktop.ready());
    const QString gone = QStringLiteral(
        ": the window it was read from was closed since, and the element with it. Nothing was done; call read_ui "
        "again.");
    for (const auto& [toolkit, pressed, clicked] :
         {std::tuple{0, QStringLiteral("Pressed “Kaydet”."), QStringLiteral("Clicked “Kaydet”.")},
          std::tuple{3, QStringLiteral("Pressed “Kaydet”."), QStringLiteral("Clicked “Kaydet”.")},
          std::tuple{4, QStringLiteral("“Kaydet” was not pressed") + gone,
                     QStringLiteral("“Kaydet” was not clicked") + gone}}) {
        SCOPED_TRACE(toolkitName(toolkit));
        ChangingProgram program(toolkit, ChangingProgram::Extra::None);
        ASSERT_TRUE(program.started());
        ASSERT_TRUE(QTest::qWaitFor([&] { return accessibility.application(program.pid()).has_value(); }, 20000));
        const QString list = reader.read(program.pid(), program.window(), program.title(), 300);
        const int id = listedNumber(reader, QStringLiteral("Kaydet"));
        ASSERT_GE(id, 0) << qPrintable(list);
        ASSERT_TRUE(program.change("close"));
        ASSERT_TRUE(program.change("reopen"));
        for (const auto& [action, expected] : {std::pair{"press", pressed}, std::pair{"click", clicked}}) {
            const QString answer =
                actOnWorker(desktop.actions(), id, QString::fromLatin1(action), {}, false, QStringLiteral("Kaydet"));
            EXPECT_TRUE(answer.startsWith(expected)) << action << ": " << qPrintable(answer);
        }
        const qsizetype acts = toolkit == 4 ? 0 : 2;
        EXPECT_TRUE(QTest::qWaitFor([&] { return program.heard().size() == acts; }, 10000))
            << qPrintable(program.heard().join(u','));
    }
}

}  // namespace
}  // namespace tavlo::test
