#include <gtest/gtest.h>

#include "ScreenFixture.h"

namespace tavlo::test {
namespace {

using namespace std::chrono_literals;
using Role = platform::AccessibleRole;

const QString kHeader = QStringLiteral(
    "Window “Fixture”, read through Accessibility. Elements as id role \"name\" = \"value\"; use the ids with "
    "ui_action:");

class WindowReaderTest : public ::testing::Test, public ReaderFixture {};

TEST_F(WindowReaderTest, ListsControlsWithIdsFromZeroAndKeepsThemAsTheTable) {
    window();
    buttons(5);
    auto field = info(Role::TextField, QStringLiteral("Search"));
    field.value = QStringLiteral("kedi");
    field.focused = true;
    add(QStringLiteral("/w"), QStringLiteral("/field"), field);
    const QString text = read();
    EXPECT_EQ(text, kHeader + QStringLiteral("\n0 button \"Button 0\"\n1 button \"Button 1\"\n2 button \"Button 2\"\n"
                                             "3 button \"Button 3\"\n4 button \"Button 4\"\n"
                                             "5 text field \"Search\" = \"kedi\" [focused]"));
    const auto table = reader.table();
    EXPECT_EQ(table.pid, kPid);
    ASSERT_EQ(table.entries.size(), 6);
    EXPECT_EQ(table.entries[0].element.path, QStringLiteral("/b0"));
    EXPECT_EQ(table.entries[5].name, QStringLiteral("Search"));
    EXPECT_EQ(table.entries[5].role, Role::TextField);
    EXPECT_TRUE(pauses.isEmpty());
}

TEST_F(WindowReaderTest, NothingToListGivesTheRefusalAfterThreeRetriesAndKeepsTheEarlierTable) {
    window();
    buttons(6);
    read();
    const auto before = reader.table();
    accessibility.removeApplication(kPid);
    window();
    EXPECT_EQ(read(), QStringLiteral("Accessibility shows nothing useful in “Fixture”. ") +
                          assistant::tools::WindowReader::kPixelHint);
    EXPECT_EQ(pauses, (QList<std::chrono::milliseconds>{600ms, 600ms, 600ms}));
    EXPECT_EQ(reader.table().entries.size(), before.entries.size());
    EXPECT_EQ(assistant::tools::WindowReader::kPixelHint.size(), 187);
}

// A window of a few elements, a dialog's text alone among them, is listed as it is once a second look finds no
// more: an application still building its tree would show more by then.
TEST_F(WindowReaderTest, AWindowOfAFewElementsIsListedAsItIs) {
    for (const Role role : {Role::Window, Role::Dialog}) {
        SCOPED_TRACE(int(role));
        accessibility.removeApplication(kPid);
        pauses.clear();
        window(role);
        add(QStringLiteral("/w"), QStringLiteral("/t"), info(Role::StaticText, QStringLiteral("Only text")));
        EXPECT_EQ(read(), kHeader + QStringLiteral("\n0 text \"Only text\""));
        EXPECT_EQ(pauses, (QList<std::chrono::milliseconds>{600ms}));
        ASSERT_EQ(reader.table().entries.size(), 1);
        EXPECT_EQ(reader.table().entries[0].name, QStringLiteral("Only text"));
    }
}

TEST_F(WindowReaderTest, ADialogWithOneEnabledButtonIsListedAtOnce) {
    window(Role::Dialog);
    buttons(1);
    EXPECT_EQ(read(), kHeader + QStringLiteral("\n0 button \"Button 0\""));
    EXPECT_TRUE(pauses.isEmpty());
}

TEST_F(WindowReaderTest, TheListIsCutAtTheLimit) {
    window();
    buttons(350);
    const QString text = read(300);
    const QStringList all = lines(text);
    ASSERT_EQ(all.size(), 301);
    EXPECT_EQ(all[299], QStringLiteral("299 button \"Button 299\""));
    EXPECT_EQ(all.last(), QStringLiteral("(List cut at 300 elements; scroll or look_at_screen for the rest.)"));
    EXPECT_EQ(reader.table().entries.size(), 300);
    // Reads travel in batches rather than one request per element.
    EXPECT_LT(accessibility.readCalls, 20);

    EXPECT_TRUE(read(0).startsWith(QStringLiteral("Accessibility shows nothing useful")));
    EXPECT_TRUE(read(-3).startsWith(QStringLiteral("Accessibility shows nothing useful")));
}

// A toolkit that nests each control in many containers (GTK 4) is read a level of the tree at a time, not a round
// for each few elements: each round may cost the toolkit several exchanges. Nothing below a container of no size (a
// page switched away) is read, as the walk lists nothing there.
TEST_F(WindowReaderTest, ADeepTreeIsReadALevelAtATime) {
    window();
    constexpr int kBranches = 8;
    constexpr int kDepth = 12;
    for (int branch = 0; branch < kBranches; ++branch) {
        QString parent = QStringLiteral("/w");
        for (int depth = 0; depth < kDepth; ++depth) {
            const QString path = QStringLiteral("/c%1-%2").arg(branch).arg(depth);
            add(parent, path, info(Role::Other));
            parent = path;
        }
        add(parent, QStringLiteral("/b%1").arg(branch), info(Role::Button, QStringLiteral("Button %1").arg(branch)));
    }
    add(QStringLiteral("/w"), QStringLiteral("/page"), info(Role::Other, {}, QRect(10, 10, 0, 0)));
    add(QStringLiteral("/page"), QStringLiteral("/hidden"), info(Role::Button, QStringLiteral("Hidden")));

    const QStringList all = lines(read());
    ASSERT_EQ(all.size(), kBranches);
    EXPECT_EQ(all.last(), QStringLiteral("7 button \"Button 7\""));
    // The window, each level of containers, the buttons.
    EXPECT_EQ(accessibility.readCalls, kDepth + 2);
    EXPECT_EQ(accessibility.elementsRead, 1 + kBranches * (kDepth + 1) + 1);
}

TEST_F(WindowReaderTest, TextsAreCutByTheLimitAndNamesAlways) {
    const QString long250 = QString(250, QLatin1Char('x'));
    window();
    buttons(5);
    add(QStringLiteral("/w"), QStringLiteral("/text"), info(Role::StaticText, long250));
    add(QStringLiteral("/w"), QStringLiteral("/long"), info(Role::Button, long250));
    const QStringList wide = lines(read(300));
    EXPECT_EQ(wide[5], QStringLiteral("5 text \"%1\"").arg(QString(200, QLatin1Char('x'))));
    EXPECT_EQ(wide[6], QStringLiteral("6 button \"%1\"").arg(QString(120, QLatin1Char('x'))));
    const QStringList narrow = lines(read(299));
    EXPECT_EQ(narrow[5], QStringLiteral("5 text \"%1\"").arg(QString(120, QLatin1Char('x'))));
    // The table keeps the whole text.
    EXPECT_EQ(reader.table().entries[5].name, long250);
}

TEST_F(WindowReaderTest, ValuesMarksAndNamesAsTheLinesShowThem) {
    window();
    buttons(4);
    auto on = info(Role::CheckBox, QStringLiteral("Wi-Fi"));
    on.checked = true;
    auto off = info(Role::CheckBox, QStringLiteral("Bluetooth"));
    off.checked = false;
    off.enabled = false;
    auto empty = info(Role::TextField);
    auto described = info(Role::Button);
    described.description = QStringLiteral("  Save\nall ");
    auto placeholder = info(Role::TextArea);
    placeholder.placeholder = QStringLiteral("Write here");
    add(QStringLiteral("/w"), QStringLiteral("/on"), on);
    add(QStringLiteral("/w"), QStringLiteral("/off"), off);
    add(QStringLiteral("/w"), QStringLiteral("/empty"), empty);
    add(QStringLiteral("/w"), QStringLiteral("/described"), described);
    add(QStringLiteral("/w"), QStringLiteral("/placeholder"), placeholder);
    const QStringList all = lines(read());
    EXPECT_EQ(all.mid(4), (QStringList{
                              QStringLiteral("4 checkbox \"Wi-Fi\" = \"on\""),
                              QStringLiteral("5 checkbox \"Bluetooth\" = \"off\" [disabled]"),
                              QStringLiteral("6 text field"),
                              QStringLiteral("7 button \"Save all\""),
                              QStringLiteral("8 text area \"Write here\""),
                          }));
}

TEST_F(WindowReaderTest, TheWalkPrunesWhatCannotBeSeenOrUsed) {
    window();
    buttons(5);
    add(QStringLiteral("/w"), QStringLiteral("/outer"), info(Role::Button, QStringLiteral("Outer")));
    add(QStringLiteral("/outer"), QStringLiteral("/inner"), info(Role::Button, QStringLiteral("Inner")));
    add(QStringLiteral("/w"), QStringLiteral("/group"), info(Role::Other, QStringLiteral("Group")));
    add(QStringLiteral("/group"), QStringLiteral("/grouped"), info(Role::Link, QStringLiteral("Grouped")));
    add(QStringLiteral("/w"), QStringLiteral("/flat"), info(Role::Other, {}, QRect(10, 10, 0, 30)));
    add(QStringLiteral("/flat"), QStringLiteral("/hidden"), info(Role::Button, QStringLiteral("Hidden")));
    add(QStringLiteral("/w"), QStringLiteral("/away"),
        info(Role::Button, QStringLiteral("Away"), QRect(900, 10, 50, 20)));
    add(QStringLiteral("/w"), QStringLiteral("/scroll"), info(Role::ScrollArea, {}, QRect(900, 700, 50, 50)));
    add(QStringLiteral("/scroll"), QStringLiteral("/scrolled"),
        info(Role::Link, QStringLiteral("Scrolled"), std::nullopt));
    add(QStringLiteral("/w"), QStringLiteral("/broken"), info(Role::Button, QStringLiteral("Broken"))).readable = false;
    const QStringList all = lines(read());
    EXPECT_EQ(all.mid(5), (QStringList{
                              QStringLiteral("5 button \"Outer\""),
                              QStringLiteral("6 link \"Grouped\""),
                              QStringLiteral("7 link \"Scrolled\""),
                          }));
}

TEST_F(WindowReaderTest, RowsShowTheirTextsOnce) {
    window();
    buttons(5);
    add(QStringLiteral("/w"), QStringLiteral("/row"), info(Role::Row));
    add(QStringLiteral("/row"), QStringLiteral("/a"), info(Role::StaticText, QStringLiteral("A")));
    add(QStringLiteral("/row"), QStringLiteral("/cell"), info(Role::Other));
    add(QStringLiteral("/cell"), QStringLiteral("/b"), info(Role::StaticText, QStringLiteral("B")));
    add(QStringLiteral("/row"), QStringLiteral("/a2"), info(Role::StaticText, QStringLiteral("A")));
    // A list item carries its text itself.
    add(QStringLiteral("/w"), QStringLiteral("/item"), info(Role::Row, QStringLiteral("Inbox")));
    add(QStringLiteral("/w"), QStringLiteral("/blank"), info(Role::Row));
    const QStringList all = lines(read());
    EXPECT_EQ(all.mid(5), (QStringList{QStringLiteral("5 row \"A · B\""), QStringLiteral("6 row \"Inbox\"")}));
}

TEST_F(WindowReaderTest, TheWalkTakesAtMostFiveThousandElements) {
    window();
    for (int i = 0; i < 5100; ++i) {
        add(QStringLiteral("/w"), QStringLiteral("/t%1").arg(i), info(Role::StaticText, QStringLiteral("T%1").arg(i)));
    }
    read(10000);
    // The window itself is the first element taken.
    EXPECT_EQ(reader.table().entries.size(), 4999);
}

// The window asked for by its title is read, whichever of the program's
// windows is in front, and its elements are later read as lying in it.
TEST_F(WindowReaderTest, ReadsTheWindowOfTheTitleRatherThanTheFrontOne) {
    window();
    buttons(6);
    accessibility.add(kPid, QString(), QStringLiteral("/palette"),
                      info(Role::Window, QStringLiteral("Palette"), QRect(0, 0, 100, 100)));
    add(QStringLiteral("/palette"), QStringLiteral("/pen"), info(Role::Button, QStringLiteral("Pen")));
    accessibility.setFrontWindow(kPid, QStringLiteral("/palette"));

    EXPECT_EQ(lines(read()).first(), QStringLiteral("0 button \"Button 0\""));
    const auto table = reader.table();
    ASSERT_EQ(table.entries.size(), 6);
    EXPECT_EQ(table.element, accessibility.element(kPid, QStringLiteral("/w")));
    ASSERT_TRUE(reader.attributes(table.entries.first().element));
    EXPECT_EQ(accessibility.readWindows, QList{accessibility.element(kPid, QStringLiteral("/w"))});

    // No window of that title: the front one, small as it is.
    EXPECT_EQ(lines(reader.read(kPid, 0, QStringLiteral("Gone"), 300)),
              QStringList{QStringLiteral("0 button \"Pen\"")});
}

}  // namespace
}  // namespace tavlo::test
