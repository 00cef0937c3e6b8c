#include <gtest/gtest.h>
#include <QRandomGenerator>
#include <QSet>

#include "ActOnWorker.h"
#include "ChangingProgram.h"
#include "DesktopElementActions.h"
#include "StartedProgramsEnvironment.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"

namespace tavlo::test {
namespace {

// What the run has changed in the window, as the user would see it.
struct Seen {
    bool disabled = false;   // "Kaydet"
    bool hidden = false;     // "Kaydet" in Qt, "Vazgeç" in GTK
    bool otherPage = false;  // "B düğmesi" (and "D düğmesi") shown in place of "A düğmesi" ("C düğmesi")
    bool renamed = false;    // the first row reads "Öğe iki"
    bool covered = false;    // a window over "Kaydet" (Qt) or over the whole window (GTK)
    bool modal = false;      // a modal dialog of the program is up

    // Whether the user could use the control now.
    bool usable(int toolkit, const QString& name) const {
        if (modal) return false;
        if (name == u"Kaydet" && (disabled || covered || (toolkit == 0 && hidden))) return false;
        if (toolkit != 0 && covered) return false;
        if (toolkit != 0 && name == u"Vazgeç" && hidden) return false;
        if (name == u"A düğmesi" || name == u"C düğmesi") return !otherPage;
        if (name == u"B düğmesi" || name == u"D düğmesi") return otherPage;
        return true;
    }
};

struct Tally {
    int cycles = 0;
    int claimed = 0;        // answers that say the control was pressed, clicked, selected or opened
    int falseClaims = 0;    // of those, the control did not get the action
    int notUsableHits = 0;  // the program heard a press of a control the user could not use
    int refused = 0;
};

bool claimsDone(const QString& answer) {
    for (const char* start : {"Pressed ", "Clicked ", "Selected ", "Opened ", "Double-clicked "}) {
        if (answer.startsWith(QString::fromLatin1(start))) return true;
    }
    return false;
}

// Random changes, reads and presses on one window, as a model meets a window
// the user keeps working in; every answer that says a control took the action
// is checked against what the program heard.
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
            if (controls.contains(entries.at(id).name)) candidates.append(id);
        }
        // Half the time the window changes between the read and the press.
        if (random.bounded(2) == 0) change();
        if (candidates.isEmpty()) continue;
        ++tally.cycles;
        const int id = candidates.at(int(random.bounded(int(candidates.size()))));
        const QString name = entries.at(id).name;
        const bool row = name.startsWith(QStringLiteral("Öğe"));
        const char* actions[] = {"press", "click", row ? "select" : "open"};
        const QString action = QString::fromLatin1(actions[random.bounded(3)]);
        const qsizetype heardBefore = program.heard().size();
        const QString shownName = name == u"Öğe bir" && seen.renamed    ? QStringLiteral("Öğe iki")
                                  : name == u"Öğe iki" && !seen.renamed ? QStringLiteral("Öğe bir")
                                                                        : name;
        const bool usable = seen.usable(toolkit, shownName) && shownName == name;
        const QString answer = actOnWorker(desktop.actions(), id, action, {}, false, name);
        if (claimsDone(answer)) {
            ++tally.claimed;
            const bool heard = QTest::qWaitFor([&] { return program.heard().size() > heardBefore; }, 5000);
            if (!heard || program.heard().mid(heardBefore).value(0) != name) {
                ++tally.falseClaims;
                ADD_FAILURE() << "cycle " << cycle << ": " << qPrintable(action) << ' ' << qPrintable(name) << " → "
                              << qPrintable(answer) << " heard "
                              << qPrintable(program.heard().mid(heardBefore).join(u','));
            }
        } else {
            ++tally.refused;
            reader.attributes(entries.at(id).element);
        }
        if (!usable && program.heard().size() > heardBefore) {
            ++tally.notUsableHits;
            ADD_FAILURE() << "cycle " << cycle << ": " << qPrintable(action) << ' ' << qPrintable(name)
                          << " reached the program though the user could not use it: " << qPrintable(answer);
        }
    }
    return tally;
}

// The run's length comes from TAVLO_RANDOM_CYCLES (default 12 per toolkit), its seed from TAVLO_RANDOM_SEED: by
// default one whose changes leave some presses to go ahead, so that a run that only refuses fails.
TEST(RandomChangesTest, EveryAnswerThatSaysDoneWasDoneAndNothingUnusableIsPressed) {
    StartedProgramsEnvironment environment({{"QT_SCALE_FACTOR", "1"}, {"GDK_SCALE", "1"}});
    const int cycles =
        qEnvironmentVariableIsSet("TAVLO_RANDOM_CYCLES") ? qEnvironmentVariableIntValue("TAVLO_RANDOM_CYCLES") : 12;
    const quint32 seed = qEnvironmentVariableIsSet("TAVLO_RANDOM_SEED")
                             ? quint32(qEnvironmentVariableIntValue("TAVLO_RANDOM_SEED"))
                             : 4u;
    for (const int toolkit : {0, 3}) {
        const Tally tally = runRandomCycles(toolkit, cycles, seed);
        std::printf(
            "%s, seed %u: %d presses, %d answered done, %d of them false, %d refused, %d reached an unusable control\n",
            toolkit == 0 ? "Qt" : "GTK 3", seed, tally.cycles, tally.claimed, tally.falseClaims, tally.refused,
            tally.notUsableHits);
        EXPECT_GT(tally.claimed, 0);
        EXPECT_EQ(tally.falseClaims, 0);
        EXPECT_EQ(tally.notUsableHits, 0);
    }
}

}  // namespace
}  // namespace tavlo::test
