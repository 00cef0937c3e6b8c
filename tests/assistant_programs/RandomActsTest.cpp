#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "ProgramUnderTest.h"
#include "support/SkipsByDesign.h"

namespace tavlo::test {
namespace {

using platform::AccessibleRole;

// What the judge tells of an element before or after an act.
struct Seen {
    bool answers = false;
    QStringList states;
    double shownFraction = 0;
    bool popupOpen = false;
    bool has(const char* state) const { return states.contains(QString::fromLatin1(state)); }
    // Checked, selected, pressed, expanded: what a click on a toggle, a tab or a row changes.
    QStringList toggles() const {
        QStringList kept;
        for (const char* state : {"checked", "selected", "pressed", "expanded", "indeterminate"}) {
            if (has(state)) kept.append(QString::fromLatin1(state));
        }
        return kept;
    }
};

Seen seen(AtSpiJudge& judge, const platform::AccessibleElement& element) {
    const QString line = judge.ask(QStringLiteral("element ") + element.service + QLatin1Char(' ') + element.path);
    const QStringList parts = line.split(QStringLiteral(" | "));
    if (parts.size() != 3) return {};
    return {true, parts.at(0).split(QLatin1Char(' '), Qt::SkipEmptyParts), parts.at(1).toDouble(),
            parts.at(2) == u"popup"};
}

// The toggle states of the element now: the judge's quick look, for waiting on a change.
QStringList togglesNow(AtSpiJudge& judge, const platform::AccessibleElement& element) {
    const QString line = judge.ask(QStringLiteral("states ") + element.service + QLatin1Char(' ') + element.path);
    return Seen{true, line.split(QLatin1Char(' '), Qt::SkipEmptyParts)}.toggles();
}

// The counts of one program and one action.
struct Tally {
    int trueActs = 0;
    int correctRefusals = 0;
    int falseRefusals = 0;
    int falseSuccesses = 0;
    int actsOnNotShowing = 0;
    int wrongReasons = 0;
    // Acted on and answered as showing no change, which the judge's own click on the control confirmed.
    int toldUnchanged = 0;
    // GTK 4 tells no "showing": a refusal there is judged only by its reason's own facts. Nor do GTK 3's popovers'
    // check items tell what they toggle: an act on one answered as done cannot be judged.
    int unjudged = 0;
};

struct Program {
    const char* name;
    QString path;
    QStringList arguments;
    // The judge's lines that change the program between a read and an act, as a user does.
    QStringList changes;
    // GTK 4 tells no "showing" state.
    bool tellsShowing = true;
    // Whether the judge's look after an act tells each control's state as the program holds it.
    bool successesJudged = true;
    // Whether no refusal of a usable control is asserted, and whether every refusal's reason is asserted true.
    bool refusalsJudged = true;
    bool reasonsJudged = true;
    // The judge's lines that set the program up before the run, as a user may have (each asked until done).
    QStringList setup = {};
    // The menu bar's titles, acted on beside the toggles, tabs and rows.
    QStringList menuTitles = {};
    // The judge's line whose answer holds still once a change has done moving the program (a list sliding to where
    // a key scrolled it), as it would before a user read the screen again; empty where changes do not move it.
    QString stillness = {};
};

// Waits until the judge's answer to `line` is the same twice a moment apart.
void waitUntilStill(AtSpiJudge& judge, const QString& line) {
    QString last = judge.ask(line);
    (void)QTest::qWaitFor(
        [&] {
            QTest::qWait(250);
            const QString now = judge.ask(line);
            const bool still = now == last;
            last = now;
            return still;
        },
        10000);
}

bool claimsDone(const QString& answer) {
    for (const char* done : {"Clicked ", "Pressed ", "Opened ", "Double-clicked "}) {
        if (answer.startsWith(QString::fromLatin1(done))) return true;
    }
    return false;
}

// Whether the answer tells the act was done and the control shows no change for it.
bool toldUnchanged(const QString& answer) {
    return (answer.contains(QStringLiteral(" was clicked, yet it ")) ||
            answer.contains(QStringLiteral(" was pressed, yet it "))) &&
           !claimsDone(answer);
}

bool notShown(const Seen& look) {
    return !look.answers || !look.has("showing") || look.shownFraction <= 0;
}

// Whether the facts the refusal names hold, as the judge saw the element just before the act, or for "not shown"
// also `goneAfter`: the control had gone by the judge's look after the act.
bool reasonHolds(const QString& answer, const Seen& before, bool goneAfter) {
    if (answer.contains(QStringLiteral("open menu"))) return before.popupOpen;
    if (answer.contains(QStringLiteral("scrolled out of sight"))) return before.shownFraction < 0.5;
    if (answer.contains(QStringLiteral("is disabled"))) return !before.has("sensitive") && !before.has("enabled");
    if (answer.contains(QStringLiteral("is not shown on screen"))) return notShown(before) || goneAfter;
    // Every other refusal (a window over it, a part of the window over it, the element gone) is not judged by its
    // facts here; it counts as true when the control could not be used.
    return true;
}

// Acts on randomly picked toggles, tabs and rows of a real program, changing it between each read and act, and judges
// every answer against what the judge sees of the program.
void runRandomActs(const Program& program, int cycles) {
    ProgramUnderTest under(program.path, program.arguments);
    if (!under.installed()) GTEST_SKIP() << program.name << " is not installed";
    ASSERT_TRUE(under.start());
    for (const QString& line : program.setup) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return under.judge().ask(line) == u"done"; }, 20000)) << qPrintable(line);
    }
    const quint32 seed = qEnvironmentVariableIsSet("TAVLO_RANDOM_SEED")
                             ? quint32(qEnvironmentVariableIntValue("TAVLO_RANDOM_SEED"))
                             : 20261217U;
    QRandomGenerator random(seed);
    // GTK 4 tells places inside its window: the judge clicks them moved by the window's own place.
    QString placesFrom;
    if (!program.tellsShowing) {
        for (const auto& window : platform::X11DesktopWindows::shared().onScreenWindows()) {
            if (window.id != under.window() || !window.bounds) continue;
            placesFrom = QStringLiteral(" %1 %2").arg(window.bounds->x()).arg(window.bounds->y());
        }
    }
    QMap<QString, Tally> tallies;
    QStringList faults;
    QStringList goneWhileActedOn;
    int acted = 0;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        const QString change = program.changes.at(int(random.bounded(program.changes.size())));
        if (!change.isEmpty()) under.judge().ask(change);
        if (!change.isEmpty() && !program.stillness.isEmpty()) waitUntilStill(under.judge(), program.stillness);
        const QString list = under.read();
        QList<int> candidates;
        const auto entries = under.reader().table().entries;
        for (int id = 0; id < entries.size(); ++id) {
            const AccessibleRole role = entries.at(id).role;
            if (role == AccessibleRole::CheckBox || role == AccessibleRole::RadioButton ||
                role == AccessibleRole::Tab || role == AccessibleRole::Row ||
                (role == AccessibleRole::MenuButton && program.menuTitles.contains(entries.at(id).name))) {
                candidates.append(id);
            }
        }
        if (candidates.isEmpty()) continue;
        const int id = candidates.at(int(random.bounded(candidates.size())));
        const auto entry = entries.at(id);
        // A second change after the read: what the model acts on may have changed since.
        QString later = program.changes.at(int(random.bounded(program.changes.size())));
        if (later.isEmpty() || random.bounded(3) != 0) later.clear();
        if (!later.isEmpty()) under.judge().ask(later);
        if (!later.isEmpty() && !program.stillness.isEmpty()) waitUntilStill(under.judge(), program.stillness);
        const Seen before = seen(under.judge(), entry.element);
        // A radio button, tab or row already on changes nothing when clicked, nor does a tab that tells no selection
        // (Qt's): the act could not be judged.
        if (!before.answers || before.has("checked") || before.has("selected")) continue;
        if (entry.role != AccessibleRole::CheckBox && !before.has("selectable") && !before.has("checkable")) continue;
        const bool row = entry.role == AccessibleRole::Row;
        const QString action = random.bounded(2) == 0 ? QStringLiteral("click")
                                                      : (row ? QStringLiteral("select") : QStringLiteral("press"));
        // GTK 3's popovers' check items tell no state of the setting they toggle: what they did cannot be seen.
        const bool stateUntold = entry.role == AccessibleRole::CheckBox &&
                                 under.judge().ask(QStringLiteral("popover ") + entry.element.service +
                                                   QLatin1Char(' ') + entry.element.path) == u"yes";
        const QString answer = under.act(id, action);
        ++acted;
        const bool done = claimsDone(answer);
        const QStringList toggledBefore = before.toggles();
        // A program takes a moment to show what it did.
        const bool changed = QTest::qWaitFor([&] { return togglesNow(under.judge(), entry.element) != toggledBefore; },
                                             done ? 3000 : 600);
        Tally& tally = tallies[action];
        const bool showing = !program.tellsShowing || before.has("showing");
        // A control the change before the act took away (a popover closing) tells it is showing while it goes: the
        // look before may come too early to see it gone, the judge's look after a refusal as not shown sees it. Looked
        // at only then: an extra look gives the program time that a run without it does not.
        const bool lookedAfter = !done && !changed && answer.contains(QStringLiteral("is not shown on screen"));
        const Seen after = lookedAfter ? seen(under.judge(), entry.element) : Seen{};
        const bool goneAfter = lookedAfter && notShown(after) && !notShown(before);
        const bool usable =
            showing && before.has("sensitive") && before.shownFraction >= 0.5 && !before.popupOpen && !goneAfter;
        const QString trace =
            QStringLiteral("%1 %2 “%3”: %4 [before: %5 | %6 | %7] [after: %8] [changed before: %9]")
                .arg(action, QString::number(cycle), entry.name, answer, before.states.join(u' '),
                     QString::number(before.shownFraction),
                     before.popupOpen ? QStringLiteral("popup") : QStringLiteral("-"), after.states.join(u' '), later);
        if (done) {
            if (program.tellsShowing && !before.has("showing")) {
                ++tally.actsOnNotShowing;
                faults.append(QStringLiteral("on a control not showing: ") + trace);
            }
            if (changed) {
                ++tally.trueActs;
            } else if (stateUntold) {
                ++tally.unjudged;
            } else {
                ++tally.falseSuccesses;
                faults.append(QStringLiteral("false success: ") + trace);
            }
        } else if (changed) {
            ++tally.wrongReasons;
            faults.append(QStringLiteral("refused, yet the control changed: ") + trace);
        } else if (toldUnchanged(answer)) {
            // The user's own click tells whether the control takes one: the judge clicks it where it lies.
            const bool clickable =
                under.judge().ask(QStringLiteral("click ") + entry.element.service + QLatin1Char(' ') +
                                  entry.element.path + placesFrom) == u"done" &&
                QTest::qWaitFor([&] { return togglesNow(under.judge(), entry.element) != toggledBefore; }, 3000);
            if (clickable) {
                ++tally.falseRefusals;
                faults.append(QStringLiteral("told unchanged, yet the judge's click changed it: ") + trace);
            } else {
                ++tally.toldUnchanged;
            }
        } else if (!reasonHolds(answer, before, goneAfter)) {
            ++tally.wrongReasons;
            faults.append(QStringLiteral("wrong reason: ") + trace);
        } else if (usable && program.tellsShowing) {
            ++tally.falseRefusals;
            faults.append(QStringLiteral("false refusal: ") + trace);
        } else if (!program.tellsShowing && usable) {
            ++tally.unjudged;
        } else {
            ++tally.correctRefusals;
            if (goneAfter) goneWhileActedOn.append(trace);
        }
    }
    std::printf("%s, %d acts (seed %u)\n", program.name, acted, seed);
    std::printf("%-8s %9s %9s %9s %9s %9s %9s %9s %9s\n", "action", "true", "right-no", "false-no", "false-yes",
                "unshown", "wrong-why", "unjudged", "unchanged");
    Tally total;
    for (auto kind = tallies.cbegin(); kind != tallies.cend(); ++kind) {
        const Tally& t = kind.value();
        std::printf("%-8s %9d %9d %9d %9d %9d %9d %9d %9d\n", qPrintable(kind.key()), t.trueActs, t.correctRefusals,
                    t.falseRefusals, t.falseSuccesses, t.actsOnNotShowing, t.wrongReasons, t.unjudged, t.toldUnchanged);
        total.trueActs += t.trueActs;
        total.falseSuccesses += t.falseSuccesses;
        total.actsOnNotShowing += t.actsOnNotShowing;
        total.falseRefusals += t.falseRefusals;
        total.wrongReasons += t.wrongReasons;
    }
    for (const QString& fault : std::as_const(faults)) std::printf("%s\n", qPrintable(fault));
    for (const QString& gone : std::as_const(goneWhileActedOn))
        std::printf("refused as not shown, gone by the look after: %s\n", qPrintable(gone));
    std::fflush(stdout);
    EXPECT_GT(total.trueActs, 0);
    EXPECT_EQ(total.actsOnNotShowing, 0);
    if (program.successesJudged) {
        EXPECT_EQ(total.falseSuccesses, 0);
    }
    if (program.refusalsJudged) {
        EXPECT_EQ(total.falseRefusals, 0);
    }
    if (program.reasonsJudged) {
        EXPECT_EQ(total.wrongReasons, 0);
    }
}

// The runs take minutes each: ctest runs each program's on its own (tests/assistant_programs/CMakeLists.txt), asking
// for its cycles.
int cyclesAsked() {
    return qEnvironmentVariableIntValue("TAVLO_RANDOM_CYCLES");
}

#define SKIP_UNLESS_ASKED() \
    if (cyclesAsked() <= 0) \
    GTEST_SKIP() << tavlo::test::kSkipsByDesign << "run by its own ctest entry, which sets TAVLO_RANDOM_CYCLES"

TEST(RandomActsTest, Gtk3WidgetFactory) {
    SKIP_UNLESS_ASKED();
    runRandomActs({"gtk3-widget-factory",
                   QStringLiteral("gtk3-widget-factory"),
                   {},
                   {QString(), QString(), QStringLiteral("key ff1b"), QStringLiteral("do radio button\tPage 1"),
                    QStringLiteral("do radio button\tPage 2"), QStringLiteral("do radio button\tPage 3"),
                    QStringLiteral("do toggle button\tMenu")},
                   true,
                   true,
                   true,
                   true,
                   // Its pages slide in and out as they are switched.
                   {QStringLiteral("do toggle button\tMenu"), QStringLiteral("do check box\tSlide Pages"),
                    QStringLiteral("key ff1b")}},
                  cyclesAsked());
}

TEST(RandomActsTest, Gtk4WidgetFactory) {
    SKIP_UNLESS_ASKED();
    runRandomActs({"gtk4-widget-factory",
                   QStringLiteral("gtk4-widget-factory"),
                   {},
                   {QString(), QString(), QStringLiteral("key ff1b")},
                   false,
                   true,
                   false,
                   true},
                  cyclesAsked());
}

// GTK 3's menu bar, its titles opened and closed between the acts.
TEST(RandomActsTest, Mousepad) {
    SKIP_UNLESS_ASKED();
    runRandomActs({"mousepad",
                   QStringLiteral("mousepad"),
                   {},
                   {QString(), QString(), QStringLiteral("key ff1b"), QStringLiteral("do menu\tFile"),
                    QStringLiteral("do menu\tView"), QStringLiteral("do menu\tHelp")},
                   true,
                   true,
                   true,
                   true,
                   {},
                   {QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("Search"), QStringLiteral("View"),
                    QStringLiteral("Document"), QStringLiteral("Help")}},
                  cyclesAsked());
}

// A GTK 3 dialog's long list, scrolled by its keys between the acts; its rows beyond the shown ones have no place,
// and those scrolled up under its column headers are hidden by them.
TEST(RandomActsTest, ZenityList) {
    SKIP_UNLESS_ASKED();
    QStringList arguments{QStringLiteral("--list"),        QStringLiteral("--checklist"),
                          QStringLiteral("--width=400"),   QStringLiteral("--height=320"),
                          QStringLiteral("--column=Pick"), QStringLiteral("--column=Item")};
    for (int row = 0; row < 40; ++row) arguments << QStringLiteral("FALSE") << QStringLiteral("Row %1").arg(row);
    runRandomActs({"zenity --list",
                   QStringLiteral("zenity"),
                   arguments,
                   {QString(), QString(), QStringLiteral("key ff54"), QStringLiteral("key ff52"),
                    QStringLiteral("key ff56"), QStringLiteral("key ff55")},
                   true,
                   true,
                   true,
                   true,
                   {},
                   {},
                   QStringLiteral("middle table")},
                  cyclesAsked());
}

TEST(RandomActsTest, QtDesigner) {
    SKIP_UNLESS_ASKED();
    runRandomActs({"Qt Designer",
                   QString::fromLatin1(kDesigner),
                   {designerFormFile()},
                   {QString(), QString(), QStringLiteral("key ff1b"), QStringLiteral("do menu item\tFile"),
                    QStringLiteral("do menu item\tEdit"), QStringLiteral("do page tab\tAction Editor"),
                    QStringLiteral("do page tab\tSignal/Slot Editor"), QStringLiteral("do page tab\tResource Browser")},
                   true,
                   true,
                   true,
                   true},
                  cyclesAsked());
}

}  // namespace
}  // namespace tavlo::test
