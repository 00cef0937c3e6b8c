#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QWidget>
#include <QWindow>

#include "drawer/DrawerFakes.h"
#include "drawer/DrawerShortcut.h"
#include "launcher/StoreFixture.h"

namespace tavlo::drawer {
namespace {

using platform::HotKeyCombination;

constexpr int controlAlt = HotKeyCombination::control | HotKeyCombination::alt;
constexpr int superShift = HotKeyCombination::super | HotKeyCombination::shift;

class DrawerControllerTest : public launcher::StoreFixture, public ControllerFixture {
protected:
    std::unique_ptr<launcher::Store> store = makeStore();
    int settingsOpened = 0;

    void startReady() {
        gate.complete();
        controller.start(*store, [this] {
            log.add(QStringLiteral("settings.open"));
            ++settingsOpened;
        });
        log.take();
    }
};

const QStringList hideSteps{QStringLiteral("voice.endWindowRecording"), QStringLiteral("voice.dismissReplyBubble"),
                            QStringLiteral("aura.end")};

TEST_F(DrawerControllerTest, StartsOnceAfterOnboardingInItsOrder) {
    controller.start(*store, {});
    EXPECT_TRUE(log.take().isEmpty()) << "nothing before onboarding";
    EXPECT_FALSE(controller.started());

    gate.complete();
    controller.start(*store, {});
    EXPECT_EQ(log.take(), (QStringList{
                              QStringLiteral("pocket.importShortcuts"),
                              QStringLiteral("voice.installLocalCommands"),
                              QStringLiteral("notifications.createMonitor"),
                              QStringLiteral("island.setOpenSettings"),
                              QStringLiteral("island.show"),
                              QStringLiteral("catalogue.refresh"),
                              QStringLiteral("morningSummary.start"),
                              QStringLiteral("watch.globalPresses"),
                              QStringLiteral("watch.localEvents"),
                              QStringLiteral("watch.screens"),
                              QStringLiteral("watch.preferences"),
                              QStringLiteral("hotKey.setHandler"),
                              QStringLiteral("hotKey.grab:%1").arg(controlAlt),
                          }));
    EXPECT_TRUE(controller.started());
    EXPECT_EQ(controller.store(), store.get());
    EXPECT_EQ(handlersBuilt, 1);
    EXPECT_TRUE(voice.handler);

    controller.suspendForOnboarding();
    controller.resumeAfterOnboarding();
    log.take();
    controller.start(*store, {});
    EXPECT_TRUE(log.take().isEmpty()) << "a second start does nothing, also after a suspend";
}

TEST_F(DrawerControllerTest, HideEndsTheSessionTheRecordingTheBubbleAndTheGlow) {
    controller.hide();
    EXPECT_EQ(log.take(), hideSteps);
    voice.session = true;
    controller.hide();
    EXPECT_EQ(log.take(), QStringList{QStringLiteral("voice.cancel")} + hideSteps);
}

TEST_F(DrawerControllerTest, ClicksAndEscapeFollowTheRules) {
    startReady();
    QWindow other;
    QWindow panel;
    island.panel = &panel;
    using Kind = InputEvent::Kind;

    struct Case {
        const char* what;
        InputEvent event;
        bool session;
        bool auxiliary;
        bool swallowed;
        QStringList calls;
    };
    const QStringList cancelThenHide = QStringList{QStringLiteral("voice.cancel")} + hideSteps;
    const Case cases[] = {
        {"escape in a session", {.kind = Kind::keyPress, .escape = true}, true, false, true, {"voice.cancel"}},
        {"escape without a session", {.kind = Kind::keyPress, .escape = true}, false, false, false, {}},
        {"another key in a session", {.kind = Kind::keyPress}, true, false, false, {}},
        {"click in a window", {.kind = Kind::localPress, .window = &other}, false, false, false, hideSteps},
        {"click in a window during a session",
         {.kind = Kind::localPress, .window = &other},
         true,
         false,
         false,
         cancelThenHide},
        {"click on the island's panel", {.kind = Kind::localPress, .window = &panel}, true, false, false, {}},
        {"click without a window", {.kind = Kind::localPress, .hasWindow = false}, true, false, false, {}},
        {"click while a chooser is up", {.kind = Kind::localPress, .window = &other}, true, true, false, {}},
        {"click in another program", {.kind = Kind::globalPress}, false, false, false, hideSteps},
        {"click in another program while a chooser is up", {.kind = Kind::globalPress}, true, true, false, {}},
        {"desktop press over this program's window",
         {.kind = Kind::globalPress, .overOwnWindow = true},
         true,
         false,
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        voice.session = c.session;
        controller.setAuxiliaryPresented(c.auxiliary);
        bool swallowed = false;
        if (c.event.kind == Kind::globalPress) {
            watches.globalPress(c.event);
        } else {
            swallowed = watches.localEvent(c.event);
        }
        EXPECT_EQ(swallowed, c.swallowed);
        EXPECT_EQ(log.take(), c.calls);
    }

    // After the chooser has closed, the next click dismisses again.
    voice.session = true;
    controller.setAuxiliaryPresented(false);
    watches.globalPress({.kind = Kind::globalPress});
    EXPECT_EQ(log.take(), cancelThenHide);
}

TEST_F(DrawerControllerTest, ScreenChangesHideAndSettingsOpenAfterHiding) {
    startReady();
    watches.screensChanged();
    EXPECT_EQ(log.take(), hideSteps);

    island.openSettings();
    EXPECT_EQ(log.take(), hideSteps + QStringList{QStringLiteral("settings.open")});

    controller.openSettings(SettingsPage::widgets);
    EXPECT_EQ(controller.requestedSettingsPage(), SettingsPage::widgets);
    EXPECT_EQ(log.take(), hideSteps + QStringList{QStringLiteral("settings.open")});
}

TEST_F(DrawerControllerTest, NavigatesThroughTheIslandOnlyAfterOnboarding) {
    controller.showPocket();
    EXPECT_TRUE(log.take().isEmpty());
    gate.complete();
    const std::pair<ZiboSurface, QStringList> cases[] = {
        {ZiboSurface::pocket(), hideSteps + QStringList{"island.open:pocket"}},
        {ZiboSurface::notifications(), hideSteps + QStringList{"island.open:notifications"}},
        {ZiboSurface::ofTool(DrawerTool::meeting), hideSteps + QStringList{"island.open:meet"}},
        {ZiboSurface::conversation(), hideSteps + QStringList{"island.open:ai"}},
        {ZiboSurface::home(), hideSteps + QStringList{"island.open:pocket"}},
        {ZiboSurface::ofTool(DrawerTool::calendar), {}},
    };
    for (const auto& [surface, calls] : cases) {
        controller.navigate(surface);
        EXPECT_EQ(log.take(), calls);
    }
    controller.showMeeting();
    EXPECT_EQ(log.take().constLast(), "island.open:meet");
    controller.showNotifications();
    EXPECT_EQ(log.take().constLast(), "island.open:notifications");
}

// Brought to the front by the user (the welcome's last page, a second start), the popover takes the keyboard.
TEST_F(DrawerControllerTest, BringingToTheFrontTwiceOpensThenClosesTheDayPopover) {
    controller.bringZiboToFront();
    EXPECT_TRUE(log.take().isEmpty()) << "nothing before onboarding";
    startReady();
    controller.bringZiboToFront();
    controller.bringZiboToFront();
    const QStringList once{QStringLiteral("island.show"), QStringLiteral("application.activate"),
                           QStringLiteral("island.toggle:kept")};
    EXPECT_EQ(log.take(), once + once);
}

TEST_F(DrawerControllerTest, SuspendAndResumeReleaseAndRegrabTheHotKey) {
    startReady();
    controller.suspendForOnboarding();
    const QStringList suspended = QStringList{QStringLiteral("voice.cancel")} + hideSteps +
                                  QStringList{QStringLiteral("island.hide"), QStringLiteral("hotKey.release")};
    EXPECT_EQ(log.take(), suspended);
    EXPECT_EQ(controller.registeredChoice(), -1);
    EXPECT_FALSE(hotKey.held());

    controller.resumeAfterOnboarding();
    const QStringList resumed{QStringLiteral("island.show"), QStringLiteral("hotKey.grab:%1").arg(controlAlt)};
    EXPECT_EQ(log.take(), resumed);

    gate.reset();
    controller.resumeAfterOnboarding();
    EXPECT_TRUE(log.take().isEmpty()) << "resume does nothing while onboarding is incomplete";
}

TEST_F(DrawerControllerTest, PlacesTheSettingsWindowInTheMiddleOfTheIslandsScreen) {
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.resize(880, 640);
    controller.positionSettingsWindow(&window);
    EXPECT_EQ(window.geometry(), QRect(0, 0, 880, 640)) << "no screen leaves it where it is";

    island.area = QRect(100, 50, 1000, 800);
    controller.positionSettingsWindow(&window);
    EXPECT_EQ(window.geometry(), QRect(160, 130, 880, 640));

    island.area = QRect(0, 30, 600, 500);
    controller.positionSettingsWindow(&window);
    EXPECT_EQ(window.geometry(), QRect(0, 30, 600, 500)) << "shrunk to the visible area";
}

// The choice table of the hot key on the fake registrar.
TEST_F(DrawerControllerTest, TheStoredChoiceDecidesTheHotKey) {
    struct Case {
        std::optional<qint64> stored;
        std::optional<int> held;
    };
    const Case cases[] = {
        {std::nullopt, controlAlt}, {0, controlAlt}, {1, superShift}, {2, std::nullopt}, {7, controlAlt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or(-100));
        ControllerFixture fresh;
        if (c.stored) fresh.defaults->set(shortcut::preference.name, *c.stored);
        fresh.gate.complete();
        fresh.controller.registerShortcut();
        EXPECT_EQ(fresh.hotKey.held() ? std::optional<int>(fresh.hotKey.held()->modifiers) : std::nullopt, c.held);
        EXPECT_FALSE(fresh.controller.shortcutError());
        EXPECT_EQ(fresh.controller.registeredChoice(), c.stored.value_or(0));
    }
    EXPECT_EQ(shortcut::label(0), "Ctrl+Alt+Boşluk");
    EXPECT_EQ(shortcut::label(1), "Super+Shift+Boşluk");
    EXPECT_EQ(shortcut::label(2), "Kapalı");
}

TEST_F(DrawerControllerTest, AKeyRefusedForWantOfADisplayIsToldApartFromOneAnotherProgramHolds) {
    hotKey.taken.insert(controlAlt);
    startReady();
    EXPECT_TRUE(controller.shortcutError());
    EXPECT_FALSE(controller.shortcutNeedsDisplay());

    hotKey.noDisplay = true;
    defaults->set(shortcut::preference.name, qint64(1));
    watches.preferencesChanged();
    EXPECT_TRUE(controller.shortcutError());
    EXPECT_TRUE(controller.shortcutNeedsDisplay());
}

TEST_F(DrawerControllerTest, ARefusedKeyIsReportedAndNotRetriedUntilTheChoiceChanges) {
    hotKey.taken.insert(controlAlt);
    QSignalSpy errors(&controller, &DrawerController::shortcutErrorChanged);
    startReady();
    EXPECT_TRUE(controller.shortcutError());
    EXPECT_EQ(errors.count(), 1);
    EXPECT_FALSE(hotKey.held());
    EXPECT_EQ(hotKey.grabs(), 1);

    // The same choice, or another preference written, tries nothing again.
    defaults->set(shortcut::preference.name, qint64(0));
    defaults->set(QStringLiteral("somethingElse"), true);
    watches.preferencesChanged();
    EXPECT_EQ(hotKey.grabs(), 1);
    EXPECT_TRUE(controller.shortcutError());

    // Off clears the error.
    defaults->set(shortcut::preference.name, qint64(shortcut::off));
    watches.preferencesChanged();
    EXPECT_FALSE(controller.shortcutError());
    EXPECT_FALSE(hotKey.held());

    defaults->set(shortcut::preference.name, qint64(1));
    watches.preferencesChanged();
    ASSERT_TRUE(hotKey.held());
    EXPECT_EQ(hotKey.held()->modifiers, superShift);
    EXPECT_FALSE(controller.shortcutError());
}

TEST_F(DrawerControllerTest, NoHotKeyWhileOnboardingIsIncomplete) {
    controller.registerShortcut();
    EXPECT_EQ(hotKey.grabs(), 0);
    startReady();
    ASSERT_TRUE(hotKey.held());
    gate.reset();
    controller.registerShortcut();
    EXPECT_FALSE(hotKey.held());
    EXPECT_EQ(controller.registeredChoice(), -1);
}

TEST_F(DrawerControllerTest, APressTogglesOnlyOnceTheHandlerIsInstalled) {
    gate.complete();
    controller.registerShortcut();
    ASSERT_TRUE(hotKey.held());
    hotKey.press();
    EXPECT_TRUE(log.take().filter(QStringLiteral("island.toggle")).isEmpty()) << "before start";
    controller.start(*store, {});
    log.take();
    hotKey.press();
    hotKey.press();
    EXPECT_EQ(log.take(), (QStringList{QStringLiteral("island.toggle:keys"), QStringLiteral("island.toggle:keys")}));
}

}  // namespace
}  // namespace tavlo::drawer
