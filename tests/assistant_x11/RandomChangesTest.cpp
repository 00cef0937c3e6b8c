#include <gtest/gtest.h>
#include <QRandomGenerator>
#include <QSet>
#include <map>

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
    bool disabled = false;   // "Kaydet"
    bool hidden = false;     // "Kaydet" in Qt, "Vazgeç" in GTK
    bool otherPage = false;  // "B düğmesi" (and "D düğmesi") shown in place of "A düğmesi" ("C düğmesi")
    bool renamed = false;    // the first row reads "Öğe iki"
    bool covered = false;    // a window over "Kaydet" and what is near it (Qt) or over the whole window (GTK)
    bool modal = false;      // a modal dialog of the program is up

    // Whether the user could use the control now, but for the Qt palette; the text field is told by `field`.
    bool usable(int toolkit, const QString& name, bool field) const {
        if (modal) return false;
        if (toolkit != 0 && covered) return false;
        if (field) return true;
        if (name == u"Kaydet" && (disabled || (toolkit == 0 && hidden))) return false;
        if (toolkit != 0 && name == u"Vazgeç" && hidden) return false;
        if (name == u"A düğmesi" || name == u"C düğmesi") return !otherPage;
        if (name == u"B düğmesi" || name == u"D düğmesi") return otherPage;
        return true;
    }
};

// How the answers of one kind of action came out against what the program heard and the user could use.
struct KindTally {
    int trueActs = 0;          // said done, and done
    int correctRefusals = 0;   // refused a control the user could not use
    int falseRefusals = 0;     // refused a control the user could use
    int falseSuccesses = 0;    // said done, but the control did not get the action
    int actsOnNotShowing = 0;  // the program heard the action though the user could not use the control
};

struct Tally {
    int cycles = 0;
    std::map<QString, KindTally> kinds;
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

// Whether the palette of the Qt fixture lies over `point` (the screen's device pixels).
bool paletteOver(qint64 pid, QPoint point) {
    for (const platform::DesktopWindow& window :
         platform::X11DesktopWindows::shared().onScreenWindowsInDevicePixels()) {
        if (window.pid == pid && window.title == u"Palet" && window.bounds && window.bounds->contains(point))
            return true;
    }
    return false;
}

// Random changes, reads and actions on one window, as a model meets a window
// the user keeps working in: presses, clicks, selections and openings of its
// buttons and rows, and focus and typing into its text field. Every answer is
// checked against what the program heard and what the user could use.
Tally runRandomCycles(int toolkit, int cycles, quint32 seed) {
    Tally tally;
    platform::AtSpiAccessibility accessibility;
    assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);
    DesktopElementActions desktop(reader);
    EXPECT_TRUE(desktop.ready());
    ChangingProgram program(toolkit, ChangingProgram::Extra::ListAndPages);
    EXPECT_TRUE(program.started());
    EXPECT_TRUE(QTest::qWaitFor([&] { return accessibility.application(program.pid()).has_value(); }, 20000));
    QRandomGenerator random(seed);
    Seen seen;
    const QList<std::pair<QByteArray, QByteArray>> toggles{{"disable", "enable"},
                                                           {"hide", "show"},
                                                           {"tab", "tab"},
                                                           {"rename-item", "rename-item"},
                                                           {toolkit == 0 ? "palette" : "cover", "uncover"},
                                                           {"modal", "uncover"}};
    const auto change = [&] {
        // One cover at a time: the fixtures keep one.
        const int which = int(random.bounded(int(toggles.size())));
        bool* flags[] = {&seen.disabled, &seen.hidden, &seen.otherPage, &seen.renamed, &seen.covered, &seen.modal};
        if ((which >= 4) && !*flags[which] && (seen.covered || seen.modal)) return;
        const QByteArray& command = *flags[which] ? toggles.at(which).second : toggles.at(which).first;
        EXPECT_TRUE(program.change(command)) << command.constData();
        *flags[which] = !*flags[which];
    };
    const QSet<QString> controls{QStringLiteral("Kaydet"),    QStringLiteral("Vazgeç"),    QStringLiteral("A düğmesi"),
                                 QStringLiteral("B düğmesi"), QStringLiteral("C düğmesi"), QStringLiteral("D düğmesi"),
                                 QStringLiteral("Öğe bir"),   QStringLiteral("Öğe iki"),   QStringLiteral("Öğe üç")};
    for (int cycle = 0; cycle < cycles; ++cycle) {
        change();
        reader.read(program.pid(), program.window(), program.title(), 300);
        const auto entries = reader.table().entries;
        QList<int> candidates;
        for (int id = 0; id < entries.size(); ++id) {
            if (controls.contains(entries.at(id).name) || entries.at(id).role == AccessibleRole::TextField)
                candidates.append(id);
        }
        // Half the time the window changes between the read and the action.
        if (random.bounded(2) == 0) change();
        if (candidates.isEmpty()) continue;
        ++tally.cycles;
        const int id = candidates.at(int(random.bounded(int(candidates.size()))));
        const QString name = entries.at(id).name;
        const bool field = entries.at(id).role == AccessibleRole::TextField;
        const bool row = name.startsWith(QStringLiteral("Öğe"));
        const char* buttonActions[] = {"press", "click", "open"};
        const char* rowActions[] = {"press", "click", "select"};
        const char* fieldActions[] = {"focus", "set_text", "set_text"};
        const char* const* actions = field ? fieldActions : row ? rowActions : buttonActions;
        const QString action = QString::fromLatin1(actions[random.bounded(3)]);
        const QString text = QStringLiteral("metin %1").arg(cycle);
        const qsizetype heardBefore = program.heard().size();
        const qsizetype typedBefore = program.typed().size();
        const QString shownName = name == u"Öğe bir" && seen.renamed    ? QStringLiteral("Öğe iki")
                                  : name == u"Öğe iki" && !seen.renamed ? QStringLiteral("Öğe bir")
                                                                        : name;
        bool usable = seen.usable(toolkit, shownName, field) && shownName == name;
        // The Qt palette lies over "Kaydet" and what is near it: where it lies is read off the screen.
        if (usable && toolkit == 0 && seen.covered) {
            const auto place = reader.attributes(entries.at(id).element);
            usable = place && place->frame && !paletteOver(program.pid(), place->frame->center());
        }
        const QString answer = actOnWorker(desktop.actions(), id, action, text, false, name);
        KindTally& kind = tally.kinds[action];
        const auto reached = [&] {
            if (action == u"set_text") return program.typed().size() > typedBefore;
            if (action == u"focus") return false;
            return program.heard().size() > heardBefore;
        };
        if (claimsDone(answer)) {
            bool done = false;
            if (action == u"set_text") {
                done = QTest::qWaitFor([&] { return program.typed().value(program.typed().size() - 1) == text; }, 5000);
            } else if (action == u"focus") {
                const auto now = reader.attributes(entries.at(id).element);
                done = now && now->focused;
            } else {
                done = QTest::qWaitFor([&] { return program.heard().size() > heardBefore; }, 5000) &&
                       program.heard().mid(heardBefore).value(0) == name;
            }
            if (done && usable) {
                ++kind.trueActs;
            } else {
                ++kind.falseSuccesses;
                ADD_FAILURE() << "cycle " << cycle << ": " << qPrintable(action) << ' ' << qPrintable(name) << " → "
                              << qPrintable(answer) << " heard "
                              << qPrintable(program.heard().mid(heardBefore).join(u',')) << " typed "
                              << qPrintable(program.typed().mid(typedBefore).join(u','));
            }
        } else if (usable) {
            ++kind.falseRefusals;
            std::printf("false refusal, cycle %d: %s %s → %s\n", cycle, qPrintable(action), qPrintable(name),
                        qPrintable(answer));
        } else {
            ++kind.correctRefusals;
        }
        if (!usable && reached()) {
            ++kind.actsOnNotShowing;
            ADD_FAILURE() << "cycle " << cycle << ": " << qPrintable(action) << ' ' << qPrintable(name)
                          << " reached the program though the user could not use it: " << qPrintable(answer);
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
                "  %-8s true acts %3d, correct refusals %3d, false refusals %3d, false successes %d, acts on a "
                "control not showing %d\n",
                qPrintable(kind), counts.trueActs, counts.correctRefusals, counts.falseRefusals, counts.falseSuccesses,
                counts.actsOnNotShowing);
        }
        EXPECT_GT(tally.claimed(), 0);
        EXPECT_EQ(tally.sum(&KindTally::falseSuccesses), 0);
        EXPECT_EQ(tally.sum(&KindTally::actsOnNotShowing), 0);
    }
}

}  // namespace
}  // namespace tavlo::test
