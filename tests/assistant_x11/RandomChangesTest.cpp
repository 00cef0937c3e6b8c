#include <gtest/gtest.h>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <map>
#include <optional>

#include "ActOnWorker.h"
#include "ChangingProgram.h"
#include "DesktopElementActions.h"
#include "StartedProgramsEnvironment.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "platform/linux/X11DesktopWindows.h"

namespace tavlo::test {
namespace {

using platform::AccessibleRole;

// What the run has changed in the window, as the user would see it.
struct Seen {
    bool disabled = false;   // "Kaydet", and with it the popover hanging from it
    bool hidden = false;     // "Kaydet" in Qt, "Vazgeç" in GTK
    bool otherPage = false;  // "B düğmesi" (and "D düğmesi") shown in place of "A düğmesi" ("C düğmesi")
    bool renamed = false;    // the first row reads "Öğe iki"
    bool covered = false;    // a window over "Kaydet" and what is near it (Qt) or over the whole window (GTK)
    bool modal = false;      // a modal dialog of the program is up
    bool overlay = false;    // the window's own button "Örtü" lies over the middle of "Kaydet"
    bool popover = false;    // GTK: a popover of the button "Popover düğmesi" hangs over the middle of "Kaydet"
    bool closed = false;     // the window is hidden
    bool menuOpen = false;   // Qt: the menu bar's "Dosya" is open, its items "Yeni", "Aç" and "Kaydet" on screen

    // The changes in force, for a report.
    QString described() const {
        QStringList in;
        const std::pair<bool, const char*> flags[] = {
            {disabled, "disabled"}, {hidden, "hidden"},     {otherPage, "other page"}, {renamed, "renamed"},
            {covered, "covered"},   {modal, "modal"},       {overlay, "overlay"},      {popover, "popover"},
            {closed, "closed"},     {menuOpen, "menu open"}};
        for (const auto& [on, name] : flags) {
            if (on) in.append(QString::fromLatin1(name));
        }
        return in.isEmpty() ? QStringLiteral("no change in force") : in.join(QStringLiteral(", "));
    }

    // Whether the user could use the control now, but for the Qt palette; the text field is told by `field`, an item
    // of the open menu by `menuItem`. None where the names alone do not tell: "Vazgeç" lies under the popover's lower
    // edge or just below it.
    std::optional<bool> usable(int toolkit, const QString& name, bool field, bool menuItem) const {
        if (closed || modal) return false;
        if (toolkit != 0 && covered) return false;
        if (menuItem) return menuOpen;
        if (name == u"Örtü") return overlay;
        if (name == u"Popover düğmesi") return popover && !disabled;
        if (name == u"İçerdeki") return false;  // in a disabled box
        if (field) return true;
        if (name == u"Kaydet" && (disabled || overlay || popover || (toolkit == 0 && hidden))) return false;
        if (toolkit != 0 && name == u"Vazgeç" && hidden) return false;
        if (name == u"Vazgeç" && popover) return std::nullopt;
        if (name == u"A düğmesi" || name == u"C düğmesi") return !otherPage;
        if (name == u"B düğmesi" || name == u"D düğmesi") return otherPage;
        return true;
    }

    // What a refusal of the control `name`, shown now as `shownName`, may say as its reason: the words of each
    // reason that holds now.
    QStringList reasons(int toolkit, const QString& name, const QString& shownName, bool menuItem) const {
        const QString notShown = QStringLiteral("is not shown on screen now");
        const QString gone = QStringLiteral("is no longer in the window");
        const QString disabledNow = QStringLiteral("is disabled");
        const QString otherWindow = QStringLiteral("another window covers its place");
        QStringList holding;
        if (closed) {
            holding << QStringLiteral("is not on screen (closed") << QStringLiteral("was closed since") << notShown
                    << gone;
        }
        if (modal) holding << QStringLiteral("cannot be used now: the app's dialog “Onay”");
        if (covered) holding << otherWindow;
        if (shownName != name) holding << QStringLiteral("is now “") + shownName + QStringLiteral("”") << gone;
        if (menuItem) {
            if (!menuOpen) holding << notShown << gone;
            return holding;
        }
        if (name == u"Örtü" && !overlay) holding << notShown << gone;
        if (name == u"Popover düğmesi") {
            if (!popover) holding << notShown << gone;
            if (disabled) holding << disabledNow;
        }
        if (name == u"İçerdeki") holding << disabledNow;
        if (name == u"Kaydet") {
            if (disabled) holding << disabledNow;
            if (overlay) holding << QStringLiteral("“Örtü” of the same window lies over its place");
            // GTK 4 draws the popover in a window of its own.
            if (popover) {
                holding << (toolkit == 4 ? otherWindow
                                         : QStringLiteral("“Popover düğmesi” of the same window lies over its place"));
            }
            if (toolkit == 0 && hidden) holding << notShown;
        }
        if (toolkit != 0 && name == u"Vazgeç" && hidden) holding << notShown;
        if (((name == u"A düğmesi" || name == u"C düğmesi") && otherPage) ||
            ((name == u"B düğmesi" || name == u"D düğmesi") && !otherPage)) {
            holding << notShown;
        }
        return holding;
    }
};

// How the answers of one kind of action came out against what the program heard and the user could use.
struct KindTally {
    int trueActs = 0;          // said done, and done
    int correctRefusals = 0;   // refused a control the user could not use
    int falseRefusals = 0;     // refused a control the user could use
    int falseSuccesses = 0;    // said done, but the control did not get the action
    int actsOnNotShowing = 0;  // the program heard the action though the user could not use the control
    int wrongReasons = 0;      // of the correct refusals, those that gave no reason that holds
};

struct Tally {
    int cycles = 0;
    std::map<QString, KindTally> kinds;
    // Per control (a menu's item as "menu <item>"): how often an action on it was said done and refused.
    std::map<QString, std::pair<int, int>> targets;
    int claimed() const {
        int sum = 0;
        for (const auto& [kind, tally] : kinds) sum += tally.trueActs + tally.falseSuccesses;
        return sum;
    }
    int sum(int KindTally::*count) const {
        int total = 0;
        for (const auto& [kind, tally] : kinds) total += tally.*count;
        return total;
    }
};

bool claimsDone(const QString& answer) {
    for (const char* start :
         {"Pressed ", "Clicked ", "Selected ", "Opened ", "Double-clicked ", "Focused ", "Typed into "}) {
        if (answer.startsWith(QString::fromLatin1(start))) return true;
    }
    return false;
}

// What the program heard acted on, in order, since its `from`th line: the Qt fixture's buttons and rows by their
// texts ("clicked:"), its menu's items as "menu <item>" ("triggered:") and its menu "Dosya" once open ("shown"); the
// GTK fixture's buttons and rows by their labels ("clicked ").
QStringList heardSince(ChangingProgram& program, qsizetype from) {
    QStringList heard;
    for (const QString& line : program.said().mid(from)) {
        if (line.startsWith(u"clicked:") || line.startsWith(u"clicked ")) heard.append(line.mid(8));
        if (line.startsWith(u"triggered:")) heard.append(QStringLiteral("menu ") + line.mid(10));
        if (line == u"shown Dosya") heard.append(QStringLiteral("Dosya"));
    }
    return heard;
}

// Whether the palette of the Qt fixture lies over `point` (the screen's device pixels).
bool paletteOver(qint64 pid, QPoint point) {
    for (const platform::DesktopWindow& window :
         platform::X11DesktopWindows::shared().onScreenWindowsInDevicePixels()) {
        if (window.pid == pid && window.title == u"Palet" && window.bounds && window.bounds->contains(point))
            return true;
    }
    return false;
}

// The fixture's changes that come and go, each by a command and its undoing.
struct Toggle {
    QByteArray on;
    QByteArray off;
    bool Seen::*flag;
    bool cover;  // one cover at a time: the fixtures keep one, and a closed window shows none
};

QList<Toggle> togglesOf(int toolkit) {
    QList<Toggle> toggles{{"disable", "enable", &Seen::disabled, false},
                          {"hide", "show", &Seen::hidden, false},
                          {"tab", "tab", &Seen::otherPage, false},
                          {"rename-item", "rename-item", &Seen::renamed, false},
                          {toolkit == 0 ? "palette" : "cover", "uncover", &Seen::covered, true},
                          {"modal", "uncover", &Seen::modal, true},
                          {"overlay", "uncover", &Seen::overlay, true},
                          {"close", "reopen", &Seen::closed, true}};
    if (toolkit != 0) toggles.append({"popover", "popdown", &Seen::popover, true});
    return toggles;
}

// Random changes, reads and actions on one window, as a model meets a window
// the user keeps working in: presses, clicks, selections and openings of its
// buttons, rows and menu, and focus and typing into its text field, while its
// controls are disabled, hidden, paged away, renamed, covered by another window,
// an overlay or a popover, blocked by a modal dialog, or the window is closed
// and opened again; in Qt another window of the program takes the activation
// now and then, and the menu bar's "Dosya" opened by an action has its items
// acted on next. Every answer is checked against what the program heard and
// what the user could use.
Tally runRandomCycles(int toolkit, int cycles, quint32 seed) {
    Tally tally;
    platform::AtSpiAccessibility accessibility;
    assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);
    DesktopElementActions desktop(reader);
    EXPECT_TRUE(desktop.ready());
    ChangingProgram program(toolkit, ChangingProgram::Extra::Everything);
    EXPECT_TRUE(program.started());
    EXPECT_TRUE(QTest::qWaitFor([&] { return accessibility.application(program.pid()).has_value(); }, 20000));
    QRandomGenerator random(seed);
    Seen seen;
    qsizetype menuSaid = 0;
    QString lastChange;  // the latest change made, told with a false refusal
    // How often the window was opened again, in all and before the ids acted on were read.
    int reopenings = 0;
    int readReopenings = 0;
    QString menuOpenedBy;
    const QList<Toggle> toggles = togglesOf(toolkit);
    // Qt: one more change, the second window taking the activation, which moves no control.
    const int choices = int(toggles.size()) + (toolkit == 0 ? 1 : 0);
    const auto change = [&] {
        // An open menu closes at a change of the window; its items are acted on first.
        if (seen.menuOpen) return;
        const int which = int(random.bounded(choices));
        if (which == toggles.size()) {
            lastChange = QStringLiteral("second");
            EXPECT_TRUE(program.change("second"));
            return;
        }
        const Toggle& toggle = toggles.at(which);
        bool& flag = seen.*toggle.flag;
        const bool anyCover = seen.covered || seen.modal || seen.overlay || seen.popover || seen.closed;
        if (toggle.cover && !flag && anyCover) return;
        const QByteArray& command = flag ? toggle.off : toggle.on;
        lastChange = QString::fromLatin1(command);
        if (command == "reopen") ++reopenings;
        EXPECT_TRUE(program.change(command)) << command.constData();
        flag = !flag;
    };
    const QSet<QString> controls{
        QStringLiteral("Kaydet"),    QStringLiteral("Vazgeç"),    QStringLiteral("A düğmesi"),
        QStringLiteral("B düğmesi"), QStringLiteral("C düğmesi"), QStringLiteral("D düğmesi"),
        QStringLiteral("Öğe bir"),   QStringLiteral("Öğe iki"),   QStringLiteral("Öğe üç"),
        QStringLiteral("Dosya"),     QStringLiteral("Örtü"),      QStringLiteral("Popover düğmesi"),
        QStringLiteral("İçerdeki")};
    const QSet<QString> menuItems{QStringLiteral("Yeni"), QStringLiteral("Aç"), QStringLiteral("Kaydet")};
    for (int cycle = 0; cycle < cycles; ++cycle) {
        change();
        const QString list = reader.read(program.pid(), program.window(), program.title(), 300);
        // A read of a closed window lists nothing and leaves the ids of the read before.
        if (!seen.closed) readReopenings = reopenings;
        const auto entries = reader.table().entries;
        const auto isMenuItem = [&](int id) {
            return toolkit == 0 && entries.at(id).role == AccessibleRole::MenuButton &&
                   menuItems.contains(entries.at(id).name);
        };
        QList<int> candidates;
        for (int id = 0; id < entries.size(); ++id) {
            const bool control =
                controls.contains(entries.at(id).name) || entries.at(id).role == AccessibleRole::TextField;
            // With the menu open, the model goes on to its items, as a user would.
            if (seen.menuOpen ? isMenuItem(id) : control) candidates.append(id);
        }
        if (seen.menuOpen && candidates.isEmpty()) {
            // A double click ("open") opens the menu and closes it again, and tells so.
            if (!program.said().mid(menuSaid).contains(u"hidden Dosya"))
                ADD_FAILURE() << "cycle " << cycle << ": the open menu's items were not read:\n"
                              << qPrintable(list) << "\nopened by " << qPrintable(menuOpenedBy) << "\nthe program said "
                              << qPrintable(program.said().mid(menuSaid).join(u','));
            EXPECT_TRUE(program.change("popdown"));
            seen.menuOpen = false;
            continue;
        }
        // Half the time the window changes between the read and the action.
        lastChange = QStringLiteral("none");
        if (random.bounded(2) == 0) change();
        if (candidates.isEmpty()) continue;
        const int id = candidates.at(int(random.bounded(int(candidates.size()))));
        const QString name = entries.at(id).name;
        const bool field = entries.at(id).role == AccessibleRole::TextField;
        const bool menuItem = isMenuItem(id);
        const bool row = name.startsWith(QStringLiteral("Öğe"));
        const char* buttonActions[] = {"press", "click", "open"};
        const char* rowActions[] = {"press", "click", "select"};
        const char* fieldActions[] = {"focus", "set_text", "set_text"};
        const char* const* actions = field ? fieldActions : row ? rowActions : buttonActions;
        const QString action = QString::fromLatin1(actions[random.bounded(3)]);
        const QString text = QStringLiteral("metin %1").arg(cycle);
        const qsizetype saidBefore = program.said().size();
        const qsizetype typedBefore = program.typed().size();
        const QString shownName = name == u"Öğe bir" && seen.renamed    ? QStringLiteral("Öğe iki")
                                  : name == u"Öğe iki" && !seen.renamed ? QStringLiteral("Öğe bir")
                                                                        : name;
        const std::optional<bool> told = seen.usable(toolkit, shownName, field, menuItem);
        if (!told) continue;
        ++tally.cycles;
        bool usable = *told && shownName == name;
        // The Qt palette lies over "Kaydet" and what is near it: where it lies is read off the screen.
        if (usable && toolkit == 0 && seen.covered) {
            const auto place = reader.attributes(entries.at(id).element);
            usable = place && place->frame && !paletteOver(program.pid(), place->frame->center());
        }
        const QString answer = actOnWorker(desktop.actions(), id, action, text, false, name);
        KindTally& kind = tally.kinds[action];
        const QString heardName = menuItem ? QStringLiteral("menu ") + name : name;
        // A GTK field is named by what it holds.
        const QString target = field ? QStringLiteral("text field") : heardName;
        const auto reached = [&] {
            if (action == u"set_text") return program.typed().size() > typedBefore;
            if (action == u"focus") return false;
            return !heardSince(program, saidBefore).isEmpty();
        };
        if (claimsDone(answer)) {
            bool done = false;
            if (action == u"set_text") {
                done = QTest::qWaitFor([&] { return program.typed().value(program.typed().size() - 1) == text; }, 5000);
            } else if (action == u"focus") {
                const auto now = reader.attributes(entries.at(id).element);
                done = now && now->focused;
            } else {
                done = QTest::qWaitFor([&] { return !heardSince(program, saidBefore).isEmpty(); }, 5000) &&
                       heardSince(program, saidBefore).value(0) == heardName;
            }
            ++tally.targets[target].first;
            if (done && usable) {
                ++kind.trueActs;
            } else {
                ++kind.falseSuccesses;
                ADD_FAILURE() << "cycle " << cycle << ": " << qPrintable(action) << ' ' << qPrintable(name) << " → "
                              << qPrintable(answer) << " heard "
                              << qPrintable(heardSince(program, saidBefore).join(u',')) << " typed "
                              << qPrintable(program.typed().mid(typedBefore).join(u',')) << " ("
                              << qPrintable(seen.described() + QStringLiteral("; after the read: ") + lastChange)
                              << ')';
            }
        } else {
            ++tally.targets[target].second;
            // GTK 4 makes a window's elements anew when it is opened again: an id read before is refused as gone.
            const bool gone = readReopenings != reopenings && answer.contains(u"was closed since");
            if (usable && !gone) {
                ++kind.falseRefusals;
                std::printf("false refusal, cycle %d: %s %s → %s (%s)\n", cycle, qPrintable(action), qPrintable(target),
                            qPrintable(answer),
                            qPrintable(seen.described() + QStringLiteral("; after the read: ") + lastChange));
            } else {
                ++kind.correctRefusals;
                const QStringList reasons = seen.reasons(toolkit, name, shownName, menuItem);
                const bool named = gone || std::any_of(reasons.cbegin(), reasons.cend(),
                                                       [&](const QString& reason) { return answer.contains(reason); });
                if (!named) {
                    ++kind.wrongReasons;
                    ADD_FAILURE() << "cycle " << cycle << ": " << qPrintable(action) << ' ' << qPrintable(name)
                                  << " refused for no reason that holds: " << qPrintable(answer) << " ("
                                  << qPrintable(seen.described() + QStringLiteral("; after the read: ") + lastChange)
                                  << ')';
                }
            }
        }
        if (!usable && reached()) {
            ++kind.actsOnNotShowing;
            ADD_FAILURE() << "cycle " << cycle << ": " << qPrintable(action) << ' ' << qPrintable(name)
                          << " reached the program though the user could not use it: " << qPrintable(answer);
        }
        // The menu acted on is closed, by its item or else by the fixture; one that an action opened stays open for
        // the next cycle's action on its items.
        const bool opened = toolkit == 0 && heardSince(program, saidBefore).contains(u"Dosya");
        if (menuItem || (opened && seen.menuOpen)) {
            EXPECT_TRUE(program.change("popdown"));
            seen.menuOpen = false;
        } else if (opened) {
            seen.menuOpen = true;
            menuSaid = saidBefore;
            menuOpenedBy = action + QStringLiteral(" → ") + answer;
        }
    }
    return tally;
}

// The run's length comes from TAVLO_RANDOM_CYCLES (default 12 per toolkit), its seed from TAVLO_RANDOM_SEED: by
// default one whose changes leave some actions to go ahead, so that a run that only refuses fails; the toolkits
// from TAVLO_RANDOM_TOOLKITS ("0,3,4", Qt and the GTK majors, by default).
TEST(RandomChangesTest, EveryAnswerThatSaysDoneWasDoneAndNothingUnusableIsReached) {
    StartedProgramsEnvironment environment({{"QT_SCALE_FACTOR", "1"}, {"GDK_SCALE", "1"}});
    const int cycles =
        qEnvironmentVariableIsSet("TAVLO_RANDOM_CYCLES") ? qEnvironmentVariableIntValue("TAVLO_RANDOM_CYCLES") : 12;
    const quint32 seed = qEnvironmentVariableIsSet("TAVLO_RANDOM_SEED")
                             ? quint32(qEnvironmentVariableIntValue("TAVLO_RANDOM_SEED"))
                             : 4u;
    const QString toolkits = qEnvironmentVariable("TAVLO_RANDOM_TOOLKITS", QStringLiteral("0,3,4"));
    for (const QString& listed : toolkits.split(u',')) {
        const int toolkit = listed.toInt();
        const char* name = toolkit == 0 ? "Qt" : toolkit == 3 ? "GTK 3" : "GTK 4";
        SCOPED_TRACE(name);
        const Tally tally = runRandomCycles(toolkit, cycles, seed);
        std::printf("%s, seed %u, %d cycles:\n", name, seed, tally.cycles);
        for (const auto& [kind, counts] : tally.kinds) {
            std::printf(
                "  %-8s true acts %3d, correct refusals %3d (wrong reasons %d), false refusals %3d, false successes "
                "%d, acts on a control not showing %d\n",
                qPrintable(kind), counts.trueActs, counts.correctRefusals, counts.wrongReasons, counts.falseRefusals,
                counts.falseSuccesses, counts.actsOnNotShowing);
        }
        std::printf("  done/refused per control:");
        for (const auto& [control, counts] : tally.targets)
            std::printf(" %s %d/%d;", qPrintable(control), counts.first, counts.second);
        std::printf("\n");
        EXPECT_GT(tally.claimed(), 0);
        EXPECT_EQ(tally.sum(&KindTally::falseSuccesses), 0);
        EXPECT_EQ(tally.sum(&KindTally::actsOnNotShowing), 0);
        EXPECT_EQ(tally.sum(&KindTally::wrongReasons), 0);
    }
}

}  // namespace
}  // namespace tavlo::test
