#include <gtest/gtest.h>

#include "AccessibleFixture.h"
#include "assistant/AssistantTrace.h"
#include "assistant/tools/ElementActions.h"
#include "assistant/tools/ScreenTarget.h"
#include "assistant/tools/ScreenTools.h"
#include "assistant/tools/WindowReader.h"
#include "assistant/tools/ZiboKeyboard.h"
#include "core/Clock.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "platform/linux/X11DesktopApplications.h"
#include "platform/linux/X11SyntheticKeyboard.h"
#include "platform/linux/X11SyntheticPointer.h"
#include "support/ApplicationsTree.h"
#include "support/AwaitTask.h"
#include "support/GtkWindowProcess.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::test {
namespace {

class ApprovingSession : public assistant::tools::ScreenSession {
public:
    bool screenEnabled() const override { return true; }
    bool computerEnabled() const override { return true; }
    QCoro::Task<bool> approved(QString, QString detail, core::CancellationToken) override {
        asked.append(detail);
        co_return true;
    }
    QStringList asked;
};

class FixtureTarget : public assistant::tools::ScreenTarget {
public:
    explicit FixtureTarget(qint64 pid) : pid_(pid) {}
    std::optional<qint64> targetPID() const override { return pid_; }
    std::optional<assistant::tools::ScreenWindow> targetWindow() override {
        return assistant::tools::ScreenWindow{0, QRect(0, 0, 400, 300), QStringLiteral("Erişim")};
    }

private:
    qint64 pid_;
};

class SilentTrace : public assistant::AssistantTrace {
public:
    void note(const QString&, const QJsonObject&) override {}
    void screenshot(const QString&, const QString&) override {}
};

// The screen tools on the real desktop facilities, aimed at one process.
struct RealScreenTools {
    explicit RealScreenTools(qint64 pid) : target(pid) {}

    platform::AtSpiAccessibility accessibility;
    std::unique_ptr<platform::X11SyntheticKeyboard> keys =
        platform::X11SyntheticKeyboard::connect(core::systemScheduler());
    assistant::tools::ZiboKeyboard keyboard{*keys};
    platform::X11DesktopApplications applications{platform::X11DesktopWindows::connect()};
    platform::X11SyntheticPointer pointer;
    assistant::tools::WindowReader reader{accessibility, assistant::tools::WindowReader::sleep};
    assistant::tools::ElementActions actions{reader, applications, keyboard, pointer,
                                             assistant::tools::WindowReader::sleep};
    ApprovingSession session;
    FixtureTarget target;
    SilentTrace trace;
    QList<QRect> glows;
    assistant::tools::ScreenTools tools{{session, target, accessibility, applications, keyboard, pointer, reader,
                                         actions, trace, core::systemScheduler(),
                                         [this](QRect bounds) { glows.append(bounds); }}};
};

// The screen tools as the model uses them, on a real program: read, fill and submit, press a key.
TEST(ScreenToolsX11Test, ReadsFillsAndPressesKeysInAnotherProgram) {
    AccessibleFixture fixture({QStringLiteral("--many"), QStringLiteral("8")});
    ASSERT_TRUE(fixture.started());
    RealScreenTools rig(fixture.pid());
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.accessibility.application(fixture.pid()).has_value(); }, 20000));
    ASSERT_TRUE(rig.keys);

    const QString list = await(rig.tools.readUI());
    EXPECT_TRUE(list.contains(QStringLiteral("\n1 text field \"Ad\""))) << qPrintable(list);
    EXPECT_EQ(rig.glows.size(), 1);

    const QString typed = await(
        rig.tools.uiAction(1, QStringLiteral("set_text"), QStringLiteral("Ilık çay"), true, QStringLiteral("Ad"), {}));
    EXPECT_TRUE(typed.startsWith(QStringLiteral("Typed into “Ad” and pressed Return. The field now reads “Ilık çay”.")))
        << qPrintable(typed);
    EXPECT_TRUE(fixture.waitForLine(QStringLiteral("submitted:Ilık çay")));

    // The field keeps the focus: Return alone submits it again.
    EXPECT_EQ(await(rig.tools.pressKeys(QStringLiteral("return"), {})),
              QStringLiteral("Pressed return in tavlo_accessible_fixture. Call read_ui to see the result."));
    EXPECT_TRUE(fixture.waitForLine(QStringLiteral("submitted:Ilık çay"), 2));
    EXPECT_EQ(rig.session.asked, (QStringList{QStringLiteral("Yaz: Ilık çay ⏎"), QStringLiteral("Tuş: return")}));
}

// A terminal this desktop knows only through its installed desktop entry,
// whose window class is on no list: once the entry is there, no key reaches it.
TEST(ScreenToolsX11Test, RefusesAWindowWhoseDesktopEntryIsATerminalEmulator) {
    TemporaryEnvironment environment;
    ApplicationsTree tree(environment);
    GtkWindowProcess shell(4, QStringLiteral("org.example.Shellbox"), QStringLiteral("Kabuk"));
    ASSERT_TRUE(shell.waitUntilReady());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell.focus() == u"entry"; }, 10000));
    RealScreenTools rig(shell.processId());
    ASSERT_TRUE(rig.keys);

    EXPECT_NE(await(rig.tools.pressKeys(QStringLiteral("return"), {})),
              QStringLiteral("Zibo does not act in terminals."));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shell.activations() == 1; }, 20000));

    ApplicationsTree::write(tree.systemFolder() + "/org.example.Shellbox.desktop",
                            ApplicationsTree::entry("Shellbox", "Categories=System;TerminalEmulator;\n"));
    EXPECT_EQ(await(rig.tools.pressKeys(QStringLiteral("return"), {})),
              QStringLiteral("Zibo does not act in terminals."));
    EXPECT_EQ(shell.activations(), 1);
}

}  // namespace
}  // namespace tavlo::test
