#include <gtest/gtest.h>

#include "ProgramUnderTest.h"

namespace tavlo::test {
namespace {

#define START_OR_SKIP(program)                                                  \
    if (!(program).installed()) GTEST_SKIP() << "the program is not installed"; \
    ASSERT_TRUE((program).start())

// What the judge tells of one element, by its place on the bus: its states and the share of it its list shows.
QString judgedLine(ProgramUnderTest& program, const platform::AccessibleElement& element) {
    return program.judge().ask(QStringLiteral("element ") + element.service + QLatin1Char(' ') + element.path);
}

bool elementHasState(ProgramUnderTest& program, const platform::AccessibleElement& element, const QString& state) {
    return judgedLine(program, element)
        .section(QStringLiteral(" | "), 0, 0)
        .split(QLatin1Char(' '), Qt::SkipEmptyParts)
        .contains(state);
}

// Mousepad's menu bar titles are GTK 3 menus themselves, their items their children: each title is listed, and
// opens its menu with one click (a second would close it again).
TEST(Gtk3MenusDialogsListsTest, AGtk3MenuBarsTitlesAreListedAndOpen) {
    ProgramUnderTest mousepad(QStringLiteral("mousepad"));
    START_OR_SKIP(mousepad);
    const QString list = mousepad.read();
    for (const char* title : {"File", "Edit", "Search", "View", "Document", "Help"}) {
        EXPECT_GE(mousepad.listed(QString::fromLatin1(title)), 0) << title << "\n" << qPrintable(list);
    }
    const QString answer = mousepad.act(QStringLiteral("Help"), QStringLiteral("open"));
    EXPECT_TRUE(answer.startsWith(QStringLiteral("Opened “Help”"))) << qPrintable(answer);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return mousepad.judge().hasState(QStringLiteral("menu"), QStringLiteral("Help"),
                                             QStringLiteral("selected"));
        },
        20000));
    EXPECT_TRUE(mousepad.judge().shown(QStringLiteral("menu item")));
}

// The items of a menu a user opened lie in the menu's own window, over the window read: pressed and clicked there,
// never refused as covered by that window or by what lies under the menu. Each opens its dialog.
TEST(Gtk3MenusDialogsListsTest, ItemsOfAnOpenGtk3MenuAreActedOn) {
    struct Case {
        const char* menu;
        const char* item;
        const char* action;
        const char* told;
        const char* dialogRole;
    };
    for (const Case& each : {Case{"File", "Save As...", "press", "Pressed", "file chooser"},
                             Case{"Help", "About", "click", "Clicked", "dialog"}}) {
        SCOPED_TRACE(each.item);
        ProgramUnderTest mousepad(QStringLiteral("mousepad"));
        START_OR_SKIP(mousepad);
        const QString menu = QString::fromLatin1(each.menu);
        ASSERT_EQ(mousepad.judge().ask(QStringLiteral("do menu\t") + menu), u"done");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return mousepad.judge().hasState(QStringLiteral("menu"), menu, QStringLiteral("selected")); },
            20000));
        const QString item = QString::fromLatin1(each.item);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                mousepad.read();
                return mousepad.listed(item) >= 0;
            },
            20000));
        ASSERT_FALSE(mousepad.judge().shown(QString::fromLatin1(each.dialogRole)));
        const QString answer = mousepad.act(item, QString::fromLatin1(each.action));
        EXPECT_TRUE(
            answer.startsWith(QString::fromLatin1(each.told) + QStringLiteral(" “") + item + QStringLiteral("”.")))
            << qPrintable(answer);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return mousepad.judge().shown(QString::fromLatin1(each.dialogRole)); }, 20000));
    }
}

// The program's window titled `title`, once the window manager lists it; 0 when none came.
quint32 windowTitled(ProgramUnderTest& program, const QString& title) {
    quint32 id = 0;
    (void)QTest::qWaitFor(
        [&] {
            for (const auto& window : platform::X11DesktopWindows::shared().onScreenWindows()) {
                if (window.pid == program.pid() && window.title == title) id = window.id;
            }
            return id != 0;
        },
        20000);
    return id;
}

// Has mousepad, its document changed, ask whether to save it: its modal "Save Changes" dialog, which GTK 3 names
// "Question" on the accessibility bus. The dialog's number on the desktop.
quint32 askToSaveChanges(ProgramUnderTest& mousepad) {
    // "x", typed into the document, which has the keyboard.
    if (mousepad.judge().ask(QStringLiteral("key 78")) != u"done") return 0;
    if (!QTest::qWaitFor(
            [&] { return mousepad.judge().text(QStringLiteral("text"), QString()).value_or(QString()) == u"x"; },
            20000)) {
        return 0;
    }
    platform::X11DesktopWindows::shared().requestClose(mousepad.window());
    return windowTitled(mousepad, QStringLiteral("Save Changes"));
}

// A dialog named otherwise on the accessibility bus than on screen is the desktop's window all the same, by its
// program, its shape and its being the active, modal one: it is read, and its buttons are pressed.
TEST(Gtk3MenusDialogsListsTest, ADialogNamedOtherwiseThanItsTitleIsReadAndAnswered) {
    ProgramUnderTest mousepad(QStringLiteral("mousepad"));
    START_OR_SKIP(mousepad);
    const quint32 dialog = askToSaveChanges(mousepad);
    ASSERT_NE(dialog, 0U);
    ASSERT_TRUE(mousepad.judge().shown(QStringLiteral("alert"), QStringLiteral("Question")));
    const QString list = mousepad.read(dialog);
    for (const char* button : {"Cancel", "Don't Save", "Save"}) {
        EXPECT_GE(mousepad.listed(QString::fromLatin1(button)), 0) << button << "\n" << qPrintable(list);
    }
    // Its main window is not taken for it.
    EXPECT_LT(mousepad.listed(QStringLiteral("File")), 0) << qPrintable(list);
    const QString answer = mousepad.act(QStringLiteral("Cancel"), QStringLiteral("press"));
    EXPECT_TRUE(answer.startsWith(QStringLiteral("Pressed “Cancel”."))) << qPrintable(answer);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mousepad.judge().shown(QStringLiteral("alert")); }, 20000));
    // The document stays, unsaved.
    EXPECT_TRUE(mousepad.judge().shown(QStringLiteral("frame")));
}

// An act on a control of a dialog closed since the read is told the window went, not that the program is busy.
TEST(Gtk3MenusDialogsListsTest, AnActInADialogClosedSinceTheReadIsToldTheWindowWent) {
    ProgramUnderTest mousepad(QStringLiteral("mousepad"));
    START_OR_SKIP(mousepad);
    const quint32 dialog = askToSaveChanges(mousepad);
    ASSERT_NE(dialog, 0U);
    const QString list = mousepad.read(dialog);
    ASSERT_GE(mousepad.listed(QStringLiteral("Save")), 0) << qPrintable(list);
    ASSERT_EQ(mousepad.judge().ask(QStringLiteral("do push button\tCancel")), u"done");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mousepad.judge().shown(QStringLiteral("alert")); }, 20000));
    const QString answer = mousepad.act(QStringLiteral("Save"), QStringLiteral("press"));
    EXPECT_TRUE(answer.startsWith(QStringLiteral("“Save” was not pressed: the window it was read from was closed")))
        << qPrintable(answer);
    // Nothing was saved: the document still asks.
    EXPECT_TRUE(mousepad.judge().text(QStringLiteral("text"), QString()).value_or(QString()) == u"x");
}

// gtk3-demo's demos are a GTK 3 tree: each row is a cell without a name that holds a cell per column. Its rows are
// listed by their columns' texts, and a click selects the one asked.
TEST(Gtk3MenusDialogsListsTest, TheRowsOfAGtk3TreeAreListedByTheirCells) {
    ProgramUnderTest demo(QStringLiteral("gtk3-demo"));
    START_OR_SKIP(demo);
    const QString list = demo.read();
    int rows = 0;
    for (const auto& entry : demo.reader().table().entries) {
        if (entry.role == platform::AccessibleRole::Row) ++rows;
    }
    EXPECT_GE(rows, 20) << qPrintable(list);
    const int assistant = demo.listed(QStringLiteral("Assistant"));
    ASSERT_GE(assistant, 0) << qPrintable(list);
    const auto row = demo.reader().table().entries.at(assistant).element;
    ASSERT_FALSE(elementHasState(demo, row, QStringLiteral("selected")));
    const QString answer = demo.act(assistant, QStringLiteral("click"));
    EXPECT_TRUE(answer.startsWith(QStringLiteral("Clicked “Assistant”."))) << qPrintable(answer);
    EXPECT_TRUE(QTest::qWaitFor([&] { return elementHasState(demo, row, QStringLiteral("selected")); }, 20000));
}

// zenity's list shows ten of its 40 rows; GTK 3 gives a row scrolled out of it the far corner of the coordinates for
// a place. A row read while shown, scrolled away since (End, in the list), is scrolled back into view and clicked,
// never refused as lying outside the window.
TEST(Gtk3MenusDialogsListsTest, AGtk3RowScrolledAwaySinceTheReadIsScrolledBackAndClicked) {
    QStringList arguments{QStringLiteral("--list"),        QStringLiteral("--checklist"),
                          QStringLiteral("--width=400"),   QStringLiteral("--height=320"),
                          QStringLiteral("--column=Pick"), QStringLiteral("--column=Item")};
    for (int row = 0; row < 40; ++row) arguments << QStringLiteral("FALSE") << QStringLiteral("Row %1").arg(row);
    ProgramUnderTest zenity(QStringLiteral("zenity"), arguments);
    START_OR_SKIP(zenity);
    const QString list = zenity.read();
    const int read = zenity.listed(QStringLiteral("Row 2"));
    ASSERT_GE(read, 0) << qPrintable(list);
    const auto row = zenity.reader().table().entries.at(read).element;
    ASSERT_EQ(zenity.judge().ask(QStringLiteral("key ff57")), u"done");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return judgedLine(zenity, row).section(QStringLiteral(" | "), 1, 1).toDouble() < 0.5; }, 20000));
    const QString answer = zenity.act(read, QStringLiteral("click"));
    EXPECT_TRUE(answer.startsWith(QStringLiteral("Clicked “Row 2”."))) << qPrintable(answer);
    EXPECT_TRUE(QTest::qWaitFor([&] { return elementHasState(zenity, row, QStringLiteral("selected")); }, 20000));
}

}  // namespace
}  // namespace tavlo::test
