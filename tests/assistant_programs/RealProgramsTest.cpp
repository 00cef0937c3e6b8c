#include <gtest/gtest.h>

#include "ProgramUnderTest.h"

namespace tavlo::test {
namespace {

#define START_OR_SKIP(program)                                                  \
    if (!(program).installed()) GTEST_SKIP() << "the program is not installed"; \
    ASSERT_TRUE((program).start())

// gtk3-widget-factory sets only its X title: its accessible frame has no name, and is its window all the same.
TEST(RealProgramsTest, AGtk3WindowWithoutAnAccessibleNameIsRead) {
    ProgramUnderTest factory(QStringLiteral("gtk3-widget-factory"));
    START_OR_SKIP(factory);
    const QString list = factory.read();
    EXPECT_TRUE(list.startsWith(QStringLiteral("Window “"))) << qPrintable(list);
    EXPECT_GE(factory.reader().table().entries.size(), 30) << qPrintable(list);
    EXPECT_GE(factory.listed(QStringLiteral("Page 2")), 0) << qPrintable(list);
}

// Qt's item views hand out a new accessible object for a row each time they are asked: the Property Editor's rows are
// clicked as themselves, and selected. A group's row ("QWidget") has a second cell without a name over its own.
TEST(RealProgramsTest, QtItemViewRowsAreClickedAsThemselves) {
    DesignerUnderTest designer;
    START_OR_SKIP(designer);
    for (const char* name : {"objectName", "QWidget"}) {
        const QString row = QString::fromLatin1(name);
        SCOPED_TRACE(name);
        const QString list = designer.read();
        ASSERT_GE(designer.listed(row), 0) << qPrintable(list);
        ASSERT_FALSE(designer.judge().hasState(QStringLiteral("table cell"), row, QStringLiteral("selected")));
        const QString answer = designer.act(row, QStringLiteral("click"));
        EXPECT_TRUE(answer.startsWith(QStringLiteral("Clicked “") + row + QStringLiteral("”."))) << qPrintable(answer);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return designer.judge().hasState(QStringLiteral("table cell"), row, QStringLiteral("selected")); },
            20000));
    }
}

// A click outside an open menu only closes it: it is refused, naming the menu, and the control stays as it was. The
// menu is opened by `opener`, which names it; `target` of the AT-SPI role `role` would show `state` once clicked.
void expectAClickTheOpenMenuWouldTakeRefused(ProgramUnderTest& program, const QString& opener, const QString& target,
                                             const QString& role, const QString& state) {
    const QString list = program.read();
    ASSERT_GE(program.listed(opener), 0) << qPrintable(list);
    ASSERT_TRUE(program.act(opener, QStringLiteral("click")).startsWith(QStringLiteral("Clicked")));
    // The menu's own element tells it is shown only once the program has drawn it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return program.judge().shown(QStringLiteral("popup menu")) ||
                   program.judge().hasState(QStringLiteral("toggle button"), opener, QStringLiteral("checked"));
        },
        20000));
    program.read();
    ASSERT_GE(program.listed(target), 0);
    const QString answer = program.act(target, QStringLiteral("click"));
    EXPECT_TRUE(answer.startsWith(QStringLiteral("“") + target +
                                  QStringLiteral("” was not clicked: the app's open menu “") + opener +
                                  QStringLiteral("”")))
        << qPrintable(answer);
    EXPECT_FALSE(program.judge().hasState(role, target, state));
}

// GTK 3 draws its popover inside the window: the header bar's gear button opens one.
TEST(RealProgramsTest, AClickAnOpenGtk3PopoverWouldTakeIsRefused) {
    ProgramUnderTest factory(QStringLiteral("gtk3-widget-factory"));
    START_OR_SKIP(factory);
    expectAClickTheOpenMenuWouldTakeRefused(factory, QStringLiteral("Menu"), QStringLiteral("Page 2"),
                                            QStringLiteral("radio button"), QStringLiteral("checked"));
}

// GTK 3's popover hangs from the control that opened it, which does not count it among its children: its items are
// never taken for controls of a page switched away, and are acted on.
TEST(RealProgramsTest, AnItemOfAnOpenGtk3PopoverIsActedOn) {
    ProgramUnderTest factory(QStringLiteral("gtk3-widget-factory"));
    START_OR_SKIP(factory);
    factory.read();
    ASSERT_TRUE(factory.act(QStringLiteral("Menu"), QStringLiteral("click")).startsWith(QStringLiteral("Clicked")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return factory.judge().shown(QStringLiteral("check box"), QStringLiteral("Dark Theme")); }, 20000));
    const QString list = factory.read();
    ASSERT_GE(factory.listed(QStringLiteral("Dark Theme")), 0) << qPrintable(list);
    const QString answer = factory.act(QStringLiteral("Dark Theme"), QStringLiteral("click"));
    EXPECT_TRUE(answer.startsWith(QStringLiteral("Clicked “Dark Theme”."))) << qPrintable(answer);
}

// Qt's open menu lies in a window of its own, and takes the pointer to itself all the same.
TEST(RealProgramsTest, AClickAnOpenQtMenuWouldTakeIsRefused) {
    DesignerUnderTest designer;
    START_OR_SKIP(designer);
    expectAClickTheOpenMenuWouldTakeRefused(designer, QStringLiteral("File"), QStringLiteral("Action Editor"),
                                            QStringLiteral("page tab"), QStringLiteral("selected"));
}

// A menu bar's title opens with one click; a double click would open and close it.
TEST(RealProgramsTest, OpenOnAQtMenuTitleLeavesItsMenuOpen) {
    DesignerUnderTest designer;
    START_OR_SKIP(designer);
    const QString list = designer.read();
    ASSERT_GE(designer.listed(QStringLiteral("File")), 0) << qPrintable(list);
    const QString answer = designer.act(QStringLiteral("File"), QStringLiteral("open"));
    EXPECT_TRUE(answer.startsWith(QStringLiteral("Opened “File”"))) << qPrintable(answer);
    EXPECT_TRUE(QTest::qWaitFor([&] { return designer.judge().shown(QStringLiteral("popup menu")); }, 20000));
}

// How much of the element the lists and panes it scrolls in show, and its states, as the judge sees them.
struct Look {
    double shownFraction = 0;
    QStringList states;
};
Look lookAt(ProgramUnderTest& program, const platform::AccessibleElement& element) {
    const QString line =
        program.judge().ask(QStringLiteral("element ") + element.service + QLatin1Char(' ') + element.path);
    return {line.section(QStringLiteral(" | "), 1, 1).toDouble(),
            line.section(QStringLiteral(" | "), 0, 0).split(QLatin1Char(' '), Qt::SkipEmptyParts)};
}

// Switches gtk3-widget-factory to its page `page` ("Page 2") and reads it.
void showPage(ProgramUnderTest& factory, const QString& page) {
    factory.read();
    ASSERT_TRUE(factory.act(page, QStringLiteral("click")).startsWith(QStringLiteral("Clicked")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return factory.judge().hasState(QStringLiteral("radio button"), page, QStringLiteral("checked")); },
        20000));
    factory.read();
}

// An expander takes a click on its title alone: the middle of its place is what it shows once expanded, and the
// empty end of its title's band once collapsed. Clicked twice, gtk3-widget-factory's collapses and expands again.
TEST(RealProgramsTest, AnExpanderIsClickedOnItsTitle) {
    ProgramUnderTest factory(QStringLiteral("gtk3-widget-factory"));
    START_OR_SKIP(factory);
    showPage(factory, QStringLiteral("Page 2"));
    const QString expander = QStringLiteral("Expander");
    const QString role = QStringLiteral("toggle button");
    ASSERT_TRUE(factory.judge().hasState(role, expander, QStringLiteral("expanded")));
    for (const bool expanded : {false, true}) {
        SCOPED_TRACE(expanded ? "expanding" : "collapsing");
        const QString list = factory.read();
        ASSERT_GE(factory.listed(expander), 0) << qPrintable(list);
        const QString answer = factory.act(expander, QStringLiteral("click"));
        EXPECT_TRUE(answer.startsWith(QStringLiteral("Clicked “Expander”."))) << qPrintable(answer);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return factory.judge().hasState(role, expander, QStringLiteral("expanded")) == expanded; }, 20000));
    }
}

// The number of the lowest on screen of the latest read's entries from `first` on that `wanted` takes (the first of
// those side by side), until one it does not take where `onlyInARun`; -1 when none.
int lowestListed(ProgramUnderTest& program, int first,
                 const std::function<bool(const assistant::tools::WindowReader::Entry&)>& wanted, bool onlyInARun) {
    int lowest = -1;
    int lowestTop = INT_MIN;
    const auto entries = program.reader().table().entries;
    for (int id = std::max(first, 0); id < entries.size(); ++id) {
        if (!wanted(entries.at(id))) {
            if (onlyInARun) break;
            continue;
        }
        const auto place = program.reader().attributes(entries.at(id).element);
        if (place && place->frame && place->frame->top() > lowestTop) {
            lowest = id;
            lowestTop = place->frame->top();
        }
    }
    return lowest;
}

// The element `id` of the latest read, which its list shows less than half of, is clicked once its list scrolled it
// into view, and selected.
void expectScrolledIntoViewAndClicked(ProgramUnderTest& program, int id) {
    const auto entry = program.reader().table().entries.at(id);
    ASSERT_LT(lookAt(program, entry.element).shownFraction, 0.5);
    const QString answer = program.act(id, QStringLiteral("click"));
    EXPECT_TRUE(answer.startsWith(QStringLiteral("Clicked “") + entry.name + QStringLiteral("”.")))
        << qPrintable(answer);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lookAt(program, entry.element).states.contains(u"selected"); }, 20000));
    EXPECT_GE(lookAt(program, entry.element).shownFraction, 0.5);
}

// The second list of gtk3-widget-factory's third page shows its first rows; the next one lies below the list's shown
// part, over the controls below it. A click on it scrolls the list until it shows, as the user does, and clicks it
// there; it is never refused as covered.
TEST(RealProgramsTest, ARowScrolledOutOfItsListIsScrolledIntoViewAndClicked) {
    ProgramUnderTest factory(QStringLiteral("gtk3-widget-factory"));
    START_OR_SKIP(factory);
    showPage(factory, QStringLiteral("Page 3"));
    const QString list = factory.read();
    // The lowest row of the rating 7.5 listed: the one the list shows the least of.
    const int lowest = lowestListed(
        factory, 0, [](const auto& entry) { return entry.name == u"7.5"; }, false);
    ASSERT_GE(lowest, 0) << qPrintable(list);
    expectScrolledIntoViewAndClicked(factory, lowest);
}

// Qt Designer's Property Editor shows the first properties of the form, its last row in part: Qt tells that row
// showing, and its tree tells no scroll pane: the tree itself is what the row scrolls in.
TEST(RealProgramsTest, AQtRowHalfBelowItsViewIsScrolledIntoViewAndClicked) {
    DesignerUnderTest designer;
    START_OR_SKIP(designer);
    const QString list = designer.read();
    // The lowest of its rows, which run from "objectName" to the next control that is not a row.
    const int first = designer.listed(QStringLiteral("objectName"));
    ASSERT_GE(first, 0) << qPrintable(list);
    const int halfShown = lowestListed(
        designer, first, [](const auto& entry) { return entry.role == platform::AccessibleRole::Row; }, true);
    ASSERT_GE(halfShown, 0) << qPrintable(list);
    expectScrolledIntoViewAndClicked(designer, halfShown);
}

// The first of the latest read's entries named `name` whose states, as the judge sees them, hold all of `states`; -1
// when none.
int listedWithStates(ProgramUnderTest& program, const QString& name, const QStringList& states) {
    const auto entries = program.reader().table().entries;
    for (int id = 0; id < entries.size(); ++id) {
        if (entries.at(id).name != name) continue;
        const QStringList seen = lookAt(program, entries.at(id).element).states;
        if (std::all_of(states.cbegin(), states.cend(), [&](const QString& state) { return seen.contains(state); })) {
            return id;
        }
    }
    return -1;
}

// Clicks the entry `id` of the latest read, which shows no change for it: the answer says so, and the judge sees the
// entry still without `state` (and with `kept`, when given) a moment later.
void expectClickedAndToldUnchanged(ProgramUnderTest& program, int id, const QString& told, const QString& state,
                                   const QString& kept = {}) {
    const auto entry = program.reader().table().entries.at(id);
    const QString answer = program.act(id, QStringLiteral("click"));
    EXPECT_TRUE(answer.startsWith(QStringLiteral("“") + entry.name + QStringLiteral("” ") + told))
        << qPrintable(answer);
    const Look look = lookAt(program, entry.element);
    EXPECT_FALSE(look.states.contains(state)) << qPrintable(look.states.join(u' '));
    if (!kept.isEmpty()) {
        EXPECT_TRUE(look.states.contains(kept)) << qPrintable(look.states.join(u' '));
    }
}

// Qt Designer shows the geometry of a widget in a layout greyed out: its Property Editor row takes no click, yet Qt
// tells every row enabled. A click on it is answered as leaving it unselected, not as done.
TEST(RealProgramsTest, AQtRowThatTakesNoClickIsToldUnselected) {
    DesignerUnderTest designer;
    START_OR_SKIP(designer);
    QString list = designer.read();
    ASSERT_GE(designer.listed(QStringLiteral("saveButton")), 0) << qPrintable(list);
    ASSERT_TRUE(
        designer.act(QStringLiteral("saveButton"), QStringLiteral("click")).startsWith(QStringLiteral("Clicked")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return designer.judge().hasState(QStringLiteral("table cell"), QStringLiteral("saveButton"),
                                             QStringLiteral("selected"));
        },
        20000));
    list = designer.read();
    const int geometry = listedWithStates(designer, QStringLiteral("geometry"), {QStringLiteral("showing")});
    ASSERT_GE(geometry, 0) << qPrintable(list);
    expectClickedAndToldUnchanged(designer, geometry, QStringLiteral("was clicked, yet it is not selected"),
                                  QStringLiteral("selected"));
}

// gtk4-widget-factory's check buttons shown mixed stay mixed when clicked (GTK 4 keeps them so, whatever they hold),
// and the rows of its second page's list are never selected: a click on either shows no change, and is told so.
TEST(RealProgramsTest, Gtk4ControlsThatShowNoChangeForAClickAreToldSo) {
    ProgramUnderTest factory(QStringLiteral("gtk4-widget-factory"));
    START_OR_SKIP(factory);
    QString list = factory.read();
    const int mixed = listedWithStates(factory, QStringLiteral("checkbutton"),
                                       {QStringLiteral("indeterminate"), QStringLiteral("sensitive")});
    ASSERT_GE(mixed, 0) << qPrintable(list);
    expectClickedAndToldUnchanged(factory, mixed,
                                  QStringLiteral("did not change: it was clicked, yet it still shows mixed"),
                                  QStringLiteral("checked"), QStringLiteral("indeterminate"));
    const QString page = QStringLiteral("Page 2");
    ASSERT_GE(factory.listed(page), 0) << qPrintable(list);
    ASSERT_TRUE(factory.act(page, QStringLiteral("click")).startsWith(QStringLiteral("Clicked")));
    list = factory.read();
    const int row = listedWithStates(factory, QStringLiteral("Row 3"), {QStringLiteral("selectable")});
    ASSERT_GE(row, 0) << qPrintable(list);
    expectClickedAndToldUnchanged(factory, row, QStringLiteral("was clicked, yet it is not selected"),
                                  QStringLiteral("selected"));
}

// Has gtk3-widget-factory slide its pages in and out as its window switches them (its gear menu's "Slide Pages").
void slidePages(ProgramUnderTest& factory) {
    AtSpiJudge& judge = factory.judge();
    ASSERT_EQ(judge.ask(QStringLiteral("do toggle button\tMenu")), u"done");
    ASSERT_TRUE(QTest::qWaitFor([&] { return judge.shown(QStringLiteral("check box"), QStringLiteral("Slide Pages")); },
                                20000));
    ASSERT_EQ(judge.ask(QStringLiteral("do check box\tSlide Pages")), u"done");
    ASSERT_EQ(judge.ask(QStringLiteral("key ff1b")), u"done");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !judge.shown(QStringLiteral("check box"), QStringLiteral("Slide Pages")); }, 20000));
}

// A control on a page that slides in, read before its window switched away from it and back, moves as the user
// would see it move: it is acted on once it holds still, never refused as not shown nor clicked at a place it left.
TEST(RealProgramsTest, AControlOnAPageSlidingInIsActedOnOnceItHoldsStill) {
    ProgramUnderTest factory(QStringLiteral("gtk3-widget-factory"));
    START_OR_SKIP(factory);
    slidePages(factory);
    struct Case {
        const char* name;
        const char* action;
    };
    for (const Case& each : {Case{"page 2", "press"}, Case{"Otto", "select"}}) {
        const QString name = QString::fromLatin1(each.name);
        SCOPED_TRACE(each.name);
        const QString list = factory.read();
        const int id = factory.listed(name);
        ASSERT_GE(id, 0) << qPrintable(list);
        const auto element = factory.reader().table().entries.at(id).element;
        const QStringList before = lookAt(factory, element).states;
        ASSERT_EQ(factory.judge().ask(QStringLiteral("do radio button\tPage 2")), u"done");
        ASSERT_EQ(factory.judge().ask(QStringLiteral("do radio button\tPage 1")), u"done");
        const QString answer = factory.act(id, QString::fromLatin1(each.action));
        // A row, and a GTK 3 tab, which tells no action, take a click.
        EXPECT_TRUE(answer.startsWith(QStringLiteral("Pressed “") + name + QStringLiteral("”.")) ||
                    answer.startsWith(QStringLiteral("Clicked “") + name + QStringLiteral("”.")))
            << qPrintable(answer);
        EXPECT_TRUE(QTest::qWaitFor([&] { return lookAt(factory, element).states != before; }, 20000))
            << qPrintable(before.join(u' '));
    }
}

// A control on a page its window is switching away from still tells it is showing while the page slides out, though
// its stack no longer lists that page, and GTK 3 tells it back at its own place, where the page slid to lies: it is
// refused as not shown, and nothing changes.
TEST(RealProgramsTest, AControlOnAPageSlidingOutIsRefusedAsNotShown) {
    ProgramUnderTest factory(QStringLiteral("gtk3-widget-factory"));
    START_OR_SKIP(factory);
    slidePages(factory);
    const QString list = factory.read();
    const int id = factory.listed(QStringLiteral("page 2"));
    ASSERT_GE(id, 0) << qPrintable(list);
    const auto element = factory.reader().table().entries.at(id).element;
    const auto start = factory.reader().attributes(element);
    ASSERT_TRUE(start && start->frame);
    const QRect own = *start->frame;
    ASSERT_EQ(factory.judge().ask(QStringLiteral("do radio button\tPage 3")), u"done");
    // The page leaving is told first far beside its own place, then nearing it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto now = factory.reader().attributes(element);
            return now && now->frame && *now->frame != own && now->frame->left() < own.left() + own.width() * 4;
        },
        20000));
    const QString answer = factory.act(id, QStringLiteral("press"));
    EXPECT_TRUE(answer.startsWith(QStringLiteral("“page 2” is not shown on screen now"))) << qPrintable(answer);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !lookAt(factory, element).states.contains(u"showing"); }, 20000));
    EXPECT_FALSE(lookAt(factory, element).states.contains(u"selected"));
}

}  // namespace
}  // namespace tavlo::test
