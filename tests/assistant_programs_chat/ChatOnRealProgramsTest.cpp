#include <gtest/gtest.h>

#include <QJsonObject>
#include <QRegularExpression>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>

#include "AtSpiJudge.h"
#include "ChatThroughTavlo.h"
#include "DesignerForm.h"
#include "RealProgram.h"

namespace tavlo::test {
namespace {

// A look at the program through the judge, never through tavlo: what it must show.
struct Look {
    QString what;
    std::function<bool(AtSpiJudge&)> holds;
};

// How long a look waits for the program to show what it must: a loaded machine draws late.
constexpr int kLookMs = 20000;

Look noLook() {
    return {QStringLiteral("nothing"), [](AtSpiJudge&) { return true; }};
}

Look inState(const QString& role, const QString& name, const QString& state) {
    return {role + QStringLiteral(" “") + name + QStringLiteral("” ") + state, [=](AtSpiJudge& judge) {
                return QTest::qWaitFor([&] { return judge.hasState(role, name, state); }, kLookMs);
            }};
}

Look shown(const QString& role, const QString& name = {}) {
    return {role + QStringLiteral(" “") + name + QStringLiteral("” shown"),
            [=](AtSpiJudge& judge) { return QTest::qWaitFor([&] { return judge.shown(role, name); }, kLookMs); }};
}

// GTK 4.8 tells no "showing": the element's text is read wherever it is.
Look withText(const QString& role, const QString& name, const QString& text) {
    return {
        role + QStringLiteral(" “") + name + QStringLiteral("” reading “") + text + QStringLiteral("”"),
        [=](AtSpiJudge& judge) { return QTest::qWaitFor([&] { return judge.text(role, name) == text; }, kLookMs); }};
}

// An open menu still open, and a control the click was refused on unchanged: the click did not reach the program,
// which would have closed the menu.
Look menuStillOpenAndUnchanged(const QString& menuRole, const QString& menu, const QString& role, const QString& name,
                               const QString& state) {
    return {menuRole + QStringLiteral(" “") + menu + QStringLiteral("” still checked, ") + role + QStringLiteral(" “") +
                name + QStringLiteral("” not ") + state,
            [=](AtSpiJudge& judge) {
                return judge.hasState(menuRole, menu, QStringLiteral("checked")) && judge.shown(role, name) &&
                       !judge.hasState(role, name, state);
            }};
}

// One call the server's scripted answer makes, what the tool's output sent back to the server must say, and what
// the program shows after it.
struct Step {
    QString action;  // "read" for read_ui, else ui_action's action on the element `name`
    QString name;
    QString toldWhat;
    std::function<bool(const QString&)> toldRight;
    Look look;
};

// A read that lists at least `atLeast` elements, `names` among them, and each of `entries` (role, name and value as
// the list tells them) as a line of its own.
Step read(const QStringList& names, int atLeast, const QStringList& entries = {}) {
    return {QStringLiteral("read"),
            {},
            QStringLiteral("a window's list of at least %1 elements with “%2”, and the lines %3")
                .arg(atLeast)
                .arg(names.join(u"”, “"), entries.join(u", ")),
            [=](const QString& told) {
                if (!told.startsWith(QStringLiteral("Window “"))) return false;
                for (const QString& name : names)
                    if (numberIn(told, name) < 0) return false;
                for (const QString& entry : entries) {
                    const QRegularExpression line(
                        QStringLiteral("^\\d+ ") + QRegularExpression::escape(entry) + QStringLiteral("( \\[|$)"),
                        QRegularExpression::MultilineOption);
                    if (!line.match(told).hasMatch()) return false;
                }
                return told.count(QRegularExpression(QStringLiteral("\\n\\d+ "))) >= atLeast;
            },
            noLook()};
}

Step act(const QString& action, const QString& name, const QString& toldStart, Look look) {
    return {action, name, QStringLiteral("starting “") + toldStart + QStringLiteral("”"),
            [=](const QString& told) { return told.startsWith(toldStart); }, std::move(look)};
}

// A real program the assistant is asked about, what tells it is drawn and on the accessibility bus, and the calls.
struct Scenario {
    const char* title;
    QString program;
    QStringList arguments;
    Look ready;
    QList<Step> steps;
};

const QString kCheckNote = QStringLiteral(" Call read_ui again to check the result before telling the user it worked.");

QList<Scenario> scenarios() {
    return {
        // GTK 4 with libadwaita, whose buttons tell their label twice: clicked one after another; the display shows the
        // sum.
        {"GnomeCalculatorAddsSevenAndEight",
         QStringLiteral("gnome-calculator"),
         {},
         withText(QStringLiteral("text"), QStringLiteral("GtkSourceView"), QString()),
         {read({QStringLiteral("7 7"), QStringLiteral("+ +"), QStringLiteral("8 8"), QStringLiteral("= =")}, 20),
          act(QStringLiteral("click"), QStringLiteral("7 7"), QStringLiteral("Clicked “7 7”.") + kCheckNote,
              withText(QStringLiteral("text"), QStringLiteral("GtkSourceView"), QStringLiteral("7"))),
          act(QStringLiteral("click"), QStringLiteral("+ +"), QStringLiteral("Clicked “+ +”.") + kCheckNote,
              withText(QStringLiteral("text"), QStringLiteral("GtkSourceView"), QStringLiteral("7+"))),
          act(QStringLiteral("click"), QStringLiteral("8 8"), QStringLiteral("Clicked “8 8”.") + kCheckNote,
              withText(QStringLiteral("text"), QStringLiteral("GtkSourceView"), QStringLiteral("7+8"))),
          act(QStringLiteral("click"), QStringLiteral("= ="), QStringLiteral("Clicked “= =”.") + kCheckNote,
              withText(QStringLiteral("text"), QStringLiteral("GtkSourceView"), QStringLiteral("15"))),
          read({}, 20, {QStringLiteral(R"(text area "GtkSourceView" = "15")")})}},
        // Its X title alone names the window: the accessible frame has no name, and is read all the same. The gear
        // button's popover, open, would take a click elsewhere in the window and only close.
        {"Gtk3WidgetFactoryUnnamedWindowAndItsOpenPopover",
         QStringLiteral("gtk3-widget-factory"),
         {},
         shown(QStringLiteral("radio button"), QStringLiteral("Page 2")),
         {read({QStringLiteral("Page 2"), QStringLiteral("Menu")}, 30),
          act(QStringLiteral("click"), QStringLiteral("Menu"), QStringLiteral("Clicked “Menu”.") + kCheckNote,
              inState(QStringLiteral("toggle button"), QStringLiteral("Menu"), QStringLiteral("checked"))),
          read({QStringLiteral("Page 2")}, 30),
          act(QStringLiteral("click"), QStringLiteral("Page 2"),
              QStringLiteral("“Page 2” was not clicked: the app's open menu “Menu” would take the click"),
              menuStillOpenAndUnchanged(QStringLiteral("toggle button"), QStringLiteral("Menu"),
                                        QStringLiteral("radio button"), QStringLiteral("Page 2"),
                                        QStringLiteral("checked")))}},
        // Qt's item views hand out a new accessible object for a row each time they are asked: the Property Editor's
        // rows are chosen as themselves. A menu bar's title opens with one click and stays open.
        {"QtDesignerPropertyRowsAndMenuTitle",
         QString::fromLatin1(kDesigner),
         {designerFormFile()},
         shown(QStringLiteral("table cell"), QStringLiteral("objectName")),
         {read({QStringLiteral("objectName"), QStringLiteral("QWidget"), QStringLiteral("File")}, 30),
          act(QStringLiteral("select"), QStringLiteral("objectName"),
              QStringLiteral("Clicked “objectName”.") + kCheckNote,
              inState(QStringLiteral("table cell"), QStringLiteral("objectName"), QStringLiteral("selected"))),
          read({QStringLiteral("QWidget")}, 30),
          act(QStringLiteral("click"), QStringLiteral("QWidget"), QStringLiteral("Clicked “QWidget”.") + kCheckNote,
              inState(QStringLiteral("table cell"), QStringLiteral("QWidget"), QStringLiteral("selected"))),
          read({QStringLiteral("File")}, 30),
          act(QStringLiteral("open"), QStringLiteral("File"),
              QStringLiteral("Opened “File” with a click; its menu is open.") + kCheckNote,
              shown(QStringLiteral("popup menu")))}},
    };
}

// What one call brought back: the tool's output the server received, and whether the program showed what it must.
struct Outcome {
    QString told;
    bool looked = false;
};

void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.title;
}

class ChatOnRealProgramsTest : public ::testing::TestWithParam<Scenario> {};

// The user asks in the chat; the server's answers make the assistant's calls one after another, each made once the
// judge has looked at what the one before left.
TEST_P(ChatOnRealProgramsTest, EachToolOutputIsWhatTheProgramShows) {
    const Scenario& scenario = GetParam();
    LoopbackHttpServer server;
    QList<Outcome> outcomes;
    QString lastRead;
    std::unique_ptr<AtSpiJudge> judge;
    const auto callFor = [&](int step) {
        const Step& next = scenario.steps.at(step);
        if (next.action == u"read") return toolCall(step, QStringLiteral("read_ui"));
        return toolCall(step, QStringLiteral("ui_action"),
                        {{"id", numberIn(lastRead, next.name)}, {"action", next.action}, {"name", next.name}});
    };
    server.route("POST", QStringLiteral("/api/assistant/start"),
                 [&](const RecordedRequest&) { return Response::json(200, assistantReply(0, callFor(0))); });
    server.route("POST", QStringLiteral("/api/assistant/step"), [&](const RecordedRequest& request) {
        const QString told = toolOutput(request);
        if (told.startsWith(QStringLiteral("Window “"))) lastRead = told;
        const int step = int(outcomes.size());
        outcomes.append({told, scenario.steps.at(step).look.holds(*judge)});
        const int next = step + 1;
        return Response::json(200, assistantReply(next, next < scenario.steps.size() ? callFor(next) : QJsonArray()));
    });

    ChatThroughTavlo chat(server.origin().toString());
    ASSERT_NO_FATAL_FAILURE(chat.start());
    // Started after tavlo, the program's window comes to the front: the assistant's target.
    RealProgram program(scenario.program, scenario.arguments);
    if (!program.installed()) GTEST_SKIP() << "the program is not installed";
    ASSERT_NE(program.waitForWindow(), 0u);
    judge = std::make_unique<AtSpiJudge>(program.pid());
    ASSERT_TRUE(scenario.ready.holds(*judge)) << "never shown: " << qPrintable(scenario.ready.what);
    ASSERT_NO_FATAL_FAILURE(chat.send(QStringLiteral("bunu benim için yap")));

    // A read of a large window on a loaded machine takes seconds; every look may wait for the program as long.
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes.size() == scenario.steps.size(); },
                                int(scenario.steps.size()) * (kLookMs + 30000)))
        << outcomes.size() << " of " << scenario.steps.size() << " calls answered";
    for (int i = 0; i < scenario.steps.size(); ++i) {
        const Step& step = scenario.steps.at(i);
        // What the server was told (a read by its count of lines) and the judge's look: the run's record in the log.
        const QString& told = outcomes.at(i).told;
        const QString said =
            step.action == u"read" ? QStringLiteral("%1 lines").arg(told.count(u'\n')) : told.section(u'\n', 0, 0);
        std::printf("%s “%s”: %s | %s: %s\n", qPrintable(step.action), qPrintable(step.name), qPrintable(said),
                    qPrintable(step.look.what), outcomes.at(i).looked ? "seen" : "NOT seen");
        SCOPED_TRACE(qPrintable(QStringLiteral("call %1: %2 “%3”").arg(i).arg(step.action, step.name)));
        EXPECT_TRUE(step.toldRight(outcomes.at(i).told))
            << "told the server, not " << qPrintable(step.toldWhat) << ":\n"
            << qPrintable(outcomes.at(i).told);
        EXPECT_TRUE(outcomes.at(i).looked) << "the program did not show " << qPrintable(step.look.what);
    }
    EXPECT_TRUE(chat.running());
}

INSTANTIATE_TEST_SUITE_P(Programs, ChatOnRealProgramsTest, ::testing::ValuesIn(scenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.title; });

}  // namespace
}  // namespace tavlo::test
