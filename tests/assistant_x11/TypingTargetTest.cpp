#include <gtest/gtest.h>

#include "ActOnWorker.h"
#include "ChangingProgram.h"
#include "DesktopElementActions.h"
#include "ListedNumber.h"
#include "StartedProgramsEnvironment.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "support/XTestClient.h"

namespace tavlo::test {
namespace {

const char* toolkitTitle(int toolkit) {
    return toolkit == 0 ? "Qt" : toolkit == 3 ? "GTK 3" : "GTK 4";
}

// What a program reported of its controls taking an action or a text: presses, toggles, edits, Return.
QStringList effects(const QStringList& said) {
    QStringList effects;
    for (const QString& line : said) {
        for (const char* start : {"clicked", "toggled", "edited", "text ", "submitted", "activate"}) {
            if (line.startsWith(QString::fromLatin1(start))) effects.append(line);
        }
    }
    return effects;
}

struct Typing {
    int toolkit;  // 0 for Qt, else GTK's major version
    const char* element;
    const char* answer;                 // a part of the answer
    QList<const char*> clickedFirst{};  // controls clicked before, in order, each taking the focus
};

struct Outcome {
    QString answer;
    QStringList effects;   // what the program's controls took meanwhile
    bool focused = false;  // whether the element then held the keyboard focus
};

// Reads the window of the program with its fields and does `action` on
// `element` by the number the read gave it, as the model does; set_text
// types "x y".
Outcome actOn(const Typing& typing, const QString& action) {
    platform::AtSpiAccessibility accessibility;
    assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);
    DesktopElementActions desktop(reader);
    EXPECT_TRUE(desktop.ready());
    ChangingProgram program(typing.toolkit, ChangingProgram::Extra::Fields);
    if (!program.started()) return {QStringLiteral("(not started)"), {}, false};
    if (!QTest::qWaitFor([&] { return accessibility.application(program.pid()).has_value(); }, 20000))
        return {QStringLiteral("(not on the accessibility bus)"), {}, false};
    const QString list = reader.read(program.pid(), program.window(), program.title(), 300);
    const QString element = QString::fromUtf8(typing.element);
    const int id = listedNumber(reader, element);
    if (id < 0) return {list, {}, false};
    for (const char* name : typing.clickedFirst) {
        const QString other = QString::fromUtf8(name);
        const QString clicked = actOnWorker(desktop.actions(), listedNumber(reader, other), QStringLiteral("click"));
        if (!clicked.startsWith(QStringLiteral("Clicked "))) return {clicked, {}, false};
    }
    const qsizetype before = program.said().size();
    const QString answer = actOnWorker(desktop.actions(), id, action, QStringLiteral("x y"), false, element);
    // Whatever the keys did is told before the program takes a command sent after them.
    EXPECT_TRUE(program.change("enable"));
    const auto now = reader.attributes(reader.table().entries.at(id).element);
    return {answer, effects(program.said().mid(before)), now && now->focused};
}

std::pair<QString, QStringList> typeInto(const Typing& typing) {
    Outcome outcome = actOn(typing, QStringLiteral("set_text"));
    return {std::move(outcome.answer), std::move(outcome.effects)};
}

void expectNothingTyped(const Typing& typing) {
    SCOPED_TRACE(std::string(toolkitTitle(typing.toolkit)) + ": " + typing.element);
    const auto [answer, effects] = typeInto(typing);
    EXPECT_TRUE(answer.contains(QString::fromUtf8(typing.answer))) << qPrintable(answer);
    EXPECT_TRUE(answer.contains(QStringLiteral("so nothing was typed"))) << qPrintable(answer);
    EXPECT_EQ(effects, QStringList());
}

// A button or check box given the keys would be pressed or toggled by the
// space; keys meant for a label went to the field that had the focus; a
// read-only field took no key, yet Qt let its text be set all the same.
TEST(TypingTargetTest, NothingIsTypedIntoWhatTakesNoTyping) {
    StartedProgramsEnvironment environment({{"QT_SCALE_FACTOR", "1"}, {"GDK_SCALE", "1"}});
    const char* takesNone = " takes no typing (it is not an editable text field, or it is read-only)";
    for (const Typing& typing : {
             Typing{0, "Kaydet", takesNone},
             Typing{0, "Adını yaz", takesNone},
             Typing{0, "Salt okunur", takesNone},
             Typing{3, "Kaydet", takesNone},
             Typing{3, "Hatırla", takesNone},
             Typing{3, "Durum: hazır", takesNone},
             Typing{3, "Salt okunur", takesNone},
             Typing{4, "Kaydet", takesNone},
             Typing{4, "Hatırla", takesNone},
             Typing{4, "Durum: hazır", takesNone},
             Typing{4, "Salt okunur", takesNone},
         }) {
        expectNothingTyped(typing);
    }
}

// The keys would go to the field that has the focus, twice, and setting the
// text directly then made the answer look like a success.
TEST(TypingTargetTest, NothingIsTypedWhenTheFieldDoesNotTakeTheFocus) {
    StartedProgramsEnvironment environment({{"QT_SCALE_FACTOR", "1"}, {"GDK_SCALE", "1"}});
    for (const int toolkit : {0, 3, 4}) {
        expectNothingTyped({toolkit, "Odaksız", "“Odaksız” did not take the keyboard focus"});
    }
}

// A field that takes the focus is typed into once, and the answer quotes
// what it then holds: GTK 4 read as empty, so the text was typed twice and the
// answer quoted nothing. The field is typed into also when another control
// has the focus; GTK 4 moves no focus for assistive programs, and there the
// field showing and uncovered was refused until the model clicked it first:
// set_text clicks its place itself.
TEST(TypingTargetTest, AFieldThatTakesTheFocusIsTypedIntoOnce) {
    StartedProgramsEnvironment environment({{"QT_SCALE_FACTOR", "1"}, {"GDK_SCALE", "1"}});
    const QString note = QStringLiteral(" Call read_ui again to check the result before telling the user it worked.");
    const QStringList inQt{QStringLiteral("edited:Ad:x"), QStringLiteral("edited:Ad:x "),
                           QStringLiteral("edited:Ad:x y")};
    const QStringList inGtk{QStringLiteral("text x"), QStringLiteral("text x "), QStringLiteral("text x y")};
    struct Case {
        Typing typing;
        QString label;  // the field as the answer names it
        QStringList typed;
    };
    for (const Case& c : {
             Case{{0, "Ad", ""}, QStringLiteral("“Ad”"), inQt},
             Case{{0, "Ad", "", {"Kaydet"}}, QStringLiteral("“Ad”"), inQt},
             // GTK 3 gives the field no name, GTK 4 its class's.
             Case{{3, "", ""}, QStringLiteral("1"), inGtk},
             Case{{3, "", "", {"Kaydet"}}, QStringLiteral("1"), inGtk},
             Case{{4, "GtkEntry", ""}, QStringLiteral("“GtkEntry”"), inGtk},
             Case{{4, "GtkEntry", "", {"Kaydet"}}, QStringLiteral("“GtkEntry”"), inGtk},
             Case{{4, "GtkEntry", "", {"Kaydet", "GtkEntry"}}, QStringLiteral("“GtkEntry”"), inGtk},
         }) {
        SCOPED_TRACE(std::string(toolkitTitle(c.typing.toolkit)) + ", " + std::to_string(c.typing.clickedFirst.size()) +
                     " clicked first");
        const auto [answer, effects] = typeInto(c.typing);
        EXPECT_EQ(answer,
                  QStringLiteral("Typed into ") + c.label + QStringLiteral(". The field now reads “x y”.") + note);
        EXPECT_EQ(effects, c.typed);
    }
}

// Where the pointer is, in the screen's device pixels.
QPoint pointerAt(const XTestClient& client) {
    auto* reply =
        xcb_query_pointer_reply(client.connection(), xcb_query_pointer(client.connection(), client.root()), nullptr);
    const QPoint at = reply ? QPoint(reply->root_x, reply->root_y) : QPoint(-1, -1);
    std::free(reply);
    return at;
}

// A refusal for a field that takes no focus said that nothing changed, yet
// the pointer had gone to the field to look at its place, and the field's
// window had been brought in front. Now the answer says the window was raised,
// and that the field was clicked, trying to focus it so, the pointer left on it.
TEST(TypingTargetTest, ARefusalForAFieldThatTakesNoFocusTellsAllThatWasDone) {
    StartedProgramsEnvironment environment({{"QT_SCALE_FACTOR", "1"}, {"GDK_SCALE", "1"}});
    XTestClient client;
    ASSERT_TRUE(client.ok());
    const QPoint away(7, 9);
    for (const int toolkit : {0, 3, 4}) {
        for (const auto& [action, answer, pointerBack] : {
                 std::tuple{"focus",
                            QStringLiteral("“Odaksız” did not take the keyboard focus, not even when clicked. Its "
                                           "window was brought to the front and the field was clicked once, the "
                                           "pointer left on it; nothing else changed. Call read_ui to see which "
                                           "control has the focus."),
                            false},
                 std::tuple{"set_text",
                            QStringLiteral("“Odaksız” did not take the keyboard focus, not even when clicked, so "
                                           "nothing was typed: the keys would have gone to another control. Its "
                                           "window was brought to the front and the field was clicked once, the "
                                           "pointer left on it; nothing else changed. Call read_ui to see which "
                                           "control has the focus."),
                            false},
             }) {
            SCOPED_TRACE(std::string(toolkitTitle(toolkit)) + ": " + action);
            client.moveTo(away.x(), away.y());
            ASSERT_EQ(pointerAt(client), away);
            const Outcome outcome = actOn({toolkit, "Odaksız", ""}, QString::fromLatin1(action));
            EXPECT_EQ(outcome.answer, answer);
            EXPECT_EQ(outcome.effects, QStringList());
            EXPECT_FALSE(outcome.focused);
            EXPECT_EQ(pointerAt(client) == away, pointerBack);
        }
    }
}

// GTK 4 moves no focus for an assistive program and answers the request all
// the same: "Focused" was said of a field that never took the focus. A click
// on the field's place gives it the focus, as the user's does.
TEST(TypingTargetTest, FocusIsSaidOnlyOfAControlThatTookIt) {
    StartedProgramsEnvironment environment({{"QT_SCALE_FACTOR", "1"}, {"GDK_SCALE", "1"}});
    const QString note = QStringLiteral(" Call read_ui again to check the result before telling the user it worked.");
    for (const auto& [typing, answer] : {
             std::pair{Typing{0, "Ad", "", {"Kaydet"}}, QStringLiteral("Focused “Ad”.") + note},
             std::pair{Typing{3, "", "", {"Kaydet"}}, QStringLiteral("Focused 1.") + note},
             std::pair{Typing{4, "GtkEntry", "", {"Kaydet"}}, QStringLiteral("Focused “GtkEntry”.") + note},
         }) {
        SCOPED_TRACE(toolkitTitle(typing.toolkit));
        const Outcome outcome = actOn(typing, QStringLiteral("focus"));
        EXPECT_EQ(outcome.answer, answer);
        EXPECT_EQ(outcome.focused, answer.startsWith(QStringLiteral("Focused ")));
        EXPECT_EQ(outcome.effects, QStringList());
    }
}

}  // namespace
}  // namespace tavlo::test
