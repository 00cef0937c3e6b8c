#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include "AssistantFixture.h"
#include "ScreenFixture.h"
#include "assistant/tools/ElementActions.h"
#include "assistant/tools/ScreenTarget.h"
#include "assistant/tools/ScreenTools.h"
#include "assistant/tools/ZiboKeyboard.h"
#include "core/Clock.h"
#include "platform/memory/MemoryDesktopApplications.h"
#include "platform/memory/MemorySyntheticKeyboard.h"
#include "platform/memory/MemorySyntheticPointer.h"

namespace tavlo::test {
namespace {

using namespace std::chrono_literals;
using Role = platform::AccessibleRole;
using Pointer = platform::MemorySyntheticPointer::Event;

class FakeSession : public assistant::tools::ScreenSession {
public:
    bool screenEnabled() const override { return screen; }
    bool computerEnabled() const override { return computer; }
    QCoro::Task<bool> approved(QString title, QString detail, core::CancellationToken cancellation) override {
        asked.append(title + QStringLiteral(" | ") + detail);
        askers.append(cancellation);
        co_return answer;
    }
    bool screen = true;
    bool computer = true;
    bool answer = true;
    QStringList asked;
    QList<core::CancellationToken> askers;
};

class FakeTarget : public assistant::tools::ScreenTarget {
public:
    std::optional<qint64> targetPID() const override { return pid; }
    std::optional<assistant::tools::ScreenWindow> targetWindow() override { return window; }
    std::optional<qint64> pid = ReaderFixture::kPid;
    std::optional<assistant::tools::ScreenWindow> window =
        assistant::tools::ScreenWindow{7, QRect(100, 50, 600, 400), QStringLiteral("Fixture")};
};

const QString kComputerOff = QStringLiteral(
    "Using the computer is off; tell the user to switch on “Bilgisayarı kullanabilsin” in Zibo AI settings.");
const QString kNoPermission = QStringLiteral("Zibo needs the Accessibility permission for this.");

class ScreenToolsTest : public ::testing::Test, public ReaderFixture {
public:
    void SetUp() override {
        applications.add(kPid, QStringLiteral("Fixture"));
        window();
        buttons(6);
        accessibility.node(kPid, QStringLiteral("/b0")).actions = {platform::AccessibleAction::Press};
    }
    // Runs the tool to its end, moving the fake clock as its waits need.
    QString run(QCoro::Task<QString> task) {
        std::optional<QString> result;
        auto runner = [&]() -> QCoro::Task<> { result = co_await task; };
        runner();
        QElapsedTimer patience;
        patience.start();
        while (!result && patience.elapsed() < 30000) {
            if (clock.pendingTimers() > 0) {
                clock.advance(5ms);
                waited += 5ms;
            } else {
                // Work on the thread pool answers with a queued call.
                QTest::qWait(1);
            }
        }
        EXPECT_TRUE(result.has_value());
        return result.value_or(QString());
    }

    FakeSession session;
    FakeTarget target;
    platform::MemoryDesktopApplications applications;
    platform::MemorySyntheticKeyboard keys;
    assistant::tools::ZiboKeyboard keyboard{keys, [](std::chrono::milliseconds) {}};
    platform::MemorySyntheticPointer pointer;
    assistant::tools::ElementActions actions{reader, applications, keyboard, pointer, [](std::chrono::milliseconds) {}};
    RecordingTrace trace;
    core::FakeClock clock;
    QList<QRect> glows;
    std::chrono::milliseconds waited{0};
    assistant::tools::ScreenTools tools{{
        session,
        target,
        accessibility,
        applications,
        keyboard,
        pointer,
        reader,
        actions,
        trace,
        clock,
        [this](QRect bounds) { glows.append(bounds); },
    }};
};

TEST_F(ScreenToolsTest, ReadUIRefusesInItsOrder) {
    struct Case {
        std::function<void(ScreenToolsTest&)> set;
        QString answer;
    };
    const QList<Case> cases{
        {[](ScreenToolsTest& t) { t.session.screen = false; },
         QStringLiteral("Screen help is off; tell the user it can be turned on under Privacy and Permissions.")},
        {[](ScreenToolsTest& t) { t.accessibility.answering = false; },
         QStringLiteral("Zibo cannot read windows: the desktop's accessibility bus (AT-SPI) is not available. Ask "
                        "the user to turn on assistive technologies in the desktop settings, then try again.")},
        {[](ScreenToolsTest& t) { t.target.window.reset(); },
         QStringLiteral("No window to read. Ask the user to bring the app to the front.")},
        {[](ScreenToolsTest& t) { t.target.pid.reset(); },
         QStringLiteral("No window to read. Ask the user to bring the app to the front.")},
        {[](ScreenToolsTest& t) { t.applications.add(kPid, QStringLiteral("keepassxc")); },
         QStringLiteral("This is a password app; Zibo does not read it.")},
    };
    // Each case on top of the ones after it: the earlier guard decides.
    for (qsizetype first = cases.size() - 1; first >= 0; --first) {
        for (qsizetype i = first; i < cases.size(); ++i) cases[i].set(*this);
        EXPECT_EQ(run(tools.readUI()), cases[first].answer);
        SetUp();
        session = {};
        target = {};
        accessibility.answering = true;
    }
    EXPECT_TRUE(glows.isEmpty());
}

TEST_F(ScreenToolsTest, ReadUIReadsTheTargetShowsTheGlowAndTraces) {
    const QString text = run(tools.readUI());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Window “Fixture”, read through Accessibility.")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("5 button \"Button 5\"")));
    EXPECT_EQ(glows, QList{QRect(100, 50, 600, 400)});
    const auto notes = trace.of(QStringLiteral("read_ui"));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0].fields.value(QStringLiteral("window")).toString(), QStringLiteral("Fixture"));
    EXPECT_EQ(notes[0].fields.value(QStringLiteral("text")).toString(), text);
}

TEST_F(ScreenToolsTest, UIActionRefusesInItsOrder) {
    struct Case {
        std::function<void(ScreenToolsTest&)> set;
        QString answer;
    };
    const QList<Case> cases{
        {[](ScreenToolsTest& t) { t.session.computer = false; }, kComputerOff},
        {[](ScreenToolsTest& t) { t.session.screen = false; }, kComputerOff},
        {[](ScreenToolsTest& t) { t.accessibility.answering = false; }, kNoPermission},
        {[](ScreenToolsTest& t) {
             t.applications.add(99, QStringLiteral("konsole"));
             t.target.pid = 99;
         },
         QStringLiteral("Zibo does not act in terminals.")},
    };
    for (const Case& c : cases) {
        c.set(*this);
        EXPECT_EQ(run(tools.uiAction(0, QStringLiteral("press"), {}, false, {}, {})), c.answer);
        session = {};
        target = {};
        accessibility.answering = true;
    }
    EXPECT_TRUE(session.asked.isEmpty());
    EXPECT_TRUE(accessibility.performed.isEmpty());
}

TEST_F(ScreenToolsTest, UIActionRefusesWhenTheTableCameFromATerminal) {
    applications.add(kPid, QStringLiteral("xterm"));
    ASSERT_TRUE(reader.read(kPid, kWindow, QStringLiteral("xterm"), 300).startsWith(QStringLiteral("Window")));
    // The target is now an ordinary application; the ids still belong to the terminal.
    applications.add(77, QStringLiteral("gedit"));
    target.pid = 77;
    EXPECT_EQ(run(tools.uiAction(0, QStringLiteral("set_text"), QStringLiteral("rm -rf ~"), true, {}, {})),
              QStringLiteral("Zibo does not act in terminals."));
    EXPECT_TRUE(session.asked.isEmpty());
    EXPECT_TRUE(keys.events().isEmpty());
}

TEST_F(ScreenToolsTest, UIActionAsksWithTheStepAndActs) {
    auto field = info(Role::TextField, QStringLiteral("Field 4"));
    field.editable = true;
    add(QStringLiteral("/w"), QStringLiteral("/b4"), field);
    run(tools.readUI());
    target.pid.reset();  // no target is no terminal
    const core::CancellationToken asker;
    EXPECT_EQ(run(tools.uiAction(0, QStringLiteral("press"), {}, false, QStringLiteral("Button 0"), asker)),
              QStringLiteral("Pressed “Button 0”. Call read_ui again to check the result before telling the user it "
                             "worked."));
    EXPECT_EQ(run(tools.uiAction(4, QStringLiteral("set_text"), QString(500, QLatin1Char('y')), true, {}, {})).left(11),
              QStringLiteral("Typed into "));
    EXPECT_EQ(session.asked, (QStringList{QStringLiteral("Bu adımı uygula | press · 0"),
                                          QStringLiteral("Bu adımı uygula | Yaz: ") + QString(300, QLatin1Char('y')) +
                                              QStringLiteral(" ⏎")}));
    EXPECT_TRUE(session.askers.first() == asker) << "the approval is withdrawn with the asking run";
    const auto notes = trace.of(QStringLiteral("ui_action"));
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes[0].fields.value(QStringLiteral("id")).toInt(), 0);
    EXPECT_EQ(notes[0].fields.value(QStringLiteral("action")).toString(), QStringLiteral("press"));

    session.answer = false;
    const auto presses = [&] {
        return std::count_if(accessibility.performed.cbegin(), accessibility.performed.cend(),
                             [](const auto& performed) { return performed.what == u"press"; });
    };
    EXPECT_EQ(presses(), 1);
    EXPECT_EQ(run(tools.uiAction(0, QStringLiteral("press"), {}, false, {}, {})),
              QStringLiteral("User declined. Stop."));
    EXPECT_EQ(presses(), 1);
}

TEST_F(ScreenToolsTest, PressKeysRefusesInItsOrder) {
    struct Case {
        std::function<void(ScreenToolsTest&)> set;
        QString keys;
        QString answer;
    };
    const QList<Case> cases{
        {[](ScreenToolsTest& t) { t.session.computer = false; }, QStringLiteral("escape"), kComputerOff},
        {[](ScreenToolsTest& t) { t.accessibility.answering = false; }, QStringLiteral("escape"), kNoPermission},
        {[](ScreenToolsTest&) {}, QStringLiteral("hyper"),
         QStringLiteral("Unknown key “hyper”. Use names like escape, return, tab, down, cmd+n.")},
        {[](ScreenToolsTest& t) { t.target.pid.reset(); }, QStringLiteral("escape"),
         QStringLiteral("No app in front.")},
        {[](ScreenToolsTest& t) { t.target.pid = 5; }, QStringLiteral("escape"), QStringLiteral("No app in front.")},
        {[](ScreenToolsTest& t) { t.applications.add(kPid, QStringLiteral("gnome-terminal-server")); },
         QStringLiteral("escape"), QStringLiteral("Zibo does not act in terminals.")},
    };
    for (const Case& c : cases) {
        c.set(*this);
        EXPECT_EQ(run(tools.pressKeys(c.keys, {})), c.answer);
        session = {};
        target = {};
        accessibility.answering = true;
        applications.add(kPid, QStringLiteral("Fixture"));
    }
    EXPECT_TRUE(session.asked.isEmpty());
    EXPECT_TRUE(keys.events().isEmpty());
}

TEST_F(ScreenToolsTest, PressKeysBringsTheTargetForwardFirst) {
    const core::CancellationToken asker;
    EXPECT_EQ(run(tools.pressKeys(QStringLiteral("ctrl+n"), asker)),
              QStringLiteral("Pressed ctrl+n in Fixture. Call read_ui to see the result."));
    EXPECT_EQ(session.asked, QStringList{QStringLiteral("Bu adımı uygula | Tuş: ctrl+n")});
    EXPECT_TRUE(session.askers.first() == asker);
    EXPECT_EQ(applications.activations(), QList<qint64>{kPid});
    EXPECT_EQ(keys.events(),
              QList{platform::MemorySyntheticKeyboard::Event::pressed(0x6e, platform::KeyModifier::Control)});
    EXPECT_GE(waited, 650ms);

    // Already in front: no activation.
    run(tools.pressKeys(QStringLiteral("escape"), {}));
    EXPECT_EQ(applications.activations().size(), 1);

    session.answer = false;
    EXPECT_EQ(run(tools.pressKeys(QStringLiteral("escape"), {})), QStringLiteral("User declined. Stop."));
    EXPECT_EQ(keys.events().size(), 2);
}

TEST_F(ScreenToolsTest, ScrollingTurnsTheWheelInQuarterPages) {
    struct Case {
        bool down;
        int pages;
        int height;
        int events;
        int step;
    };
    for (const Case& c : {
             Case{true, 0, 400, 4, -80},
             Case{true, -3, 400, 4, -80},
             Case{false, 1, 400, 4, 80},
             Case{true, 25, 100, 40, -25},
         }) {
        platform::MemorySyntheticPointer fresh;
        assistant::tools::ScreenToolsEnvironment environment{
            session, target, accessibility, applications, keyboard, fresh, reader, actions, trace, clock, {}};
        assistant::tools::ScreenTools scrolling(environment);
        target.window->bounds.setHeight(c.height);
        EXPECT_EQ(run(scrolling.scroll(c.down, c.pages)),
                  QStringLiteral("Scrolled %1 in Fixture. Call read_ui to see what is visible now.")
                      .arg(c.down ? QStringLiteral("down") : QStringLiteral("up")));
        const auto events = fresh.events();
        ASSERT_EQ(events.size(), c.events + 1);
        EXPECT_EQ(events[0], Pointer::moved(QRectF(target.window->bounds).center()));
        for (qsizetype i = 1; i < events.size(); ++i) EXPECT_EQ(events[i], Pointer::scrolled(c.step));
    }
    // No approval and no accessibility needed.
    EXPECT_TRUE(session.asked.isEmpty());
}

TEST_F(ScreenToolsTest, ScrollingRefusesWithoutComputerOrWindow) {
    session.computer = false;
    EXPECT_EQ(run(tools.scroll(true, 1)), kComputerOff);
    session.computer = true;
    target.window.reset();
    EXPECT_EQ(run(tools.scroll(true, 1)), QStringLiteral("No window to scroll."));
    target = {};
    applications.quit(kPid);
    EXPECT_EQ(run(tools.scroll(true, 1)), QStringLiteral("No window to scroll."));
    EXPECT_TRUE(pointer.events().isEmpty());
}

}  // namespace
}  // namespace tavlo::test
