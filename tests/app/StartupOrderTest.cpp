#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include "ShellFakes.h"
#include "app/AppDelegate.h"
#include "app/TavloApp.h"
#include "core/Clock.h"
#include "core/Localization.h"
#include "core/NotificationBus.h"
#include "core/Preferences.h"
#include "launcher/LauncherFixture.h"
#include "launcher/Store.h"
#include "onboarding/MokuOnboardingGate.h"
#include "ui/SchemePalette.h"
#include "vude/views/VudeNotifications.h"

namespace tavlo::app {
namespace {

using test::CallLog;

// The whole shell with a recording fake in the place of every service it
// starts, on a fake clock so every "next turn" runs when the test says.
class Shell : public test::RecordingServices {
public:
    explicit Shell(LaunchOptions options = {}, bool onboardingComplete = false)
        : RecordingServices([this] { return gate.isComplete(); }) {
        if (onboardingComplete) preferences->set(onboarding::MokuOnboardingGate::completed.name, true);
        delegate = std::make_unique<AppDelegate>(services, options);
        app = std::make_unique<TavloApp>(services, *delegate, [this] {
            ++storesMade;
            return launcher.makeStore();
        });
    }
    ~Shell() {
        app.reset();
        delegate.reset();
    }

    QStringList launch() {
        delegate->applicationDidFinishLaunching();
        return log.take();
    }
    QStringList nextTurns() {
        clock.runNextTurns();
        return log.take();
    }
    // What one step did, including everything it left for the next turns.
    QStringList step(const std::function<void()>& action) {
        action();
        QStringList calls = log.take();
        calls << QStringLiteral("--- next turns");
        calls << nextTurns();
        return calls;
    }

    launcher::test::LauncherFixture launcher;
    int storesMade = 0;
    core::FakeClock clock;
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    core::NotificationBus bus;
    onboarding::MokuOnboardingGate gate{*preferences, bus};
    test::RecordingAccount account{log};
    ShellServices services = bind(clock, bus, gate, account);
    std::unique_ptr<AppDelegate> delegate;
    std::unique_ptr<TavloApp> app;
};

const QStringList kReadyExperience = {"capability.agenda", "capability.battery",         "capability.network",
                                      "capability.wake",   "capability.appNotification", "drawer.start",
                                      "drawer.resume"};

// Completing onboarding in the welcome window: status item, ready experience,
// greeting; then the account restore and coming to the front.
const QStringList kOnboardingCompleted = QStringList{"statusItem.add"} + kReadyExperience +
                                         QStringList{"voice.welcome:Ayşe Yılmaz", "welcome.close", "--- next turns",
                                                     "account.restore", "drawer.bringToFront"};

TEST(StartupOrder, LaunchCompleteResetCompleteReopen) {
    Shell shell;
    // Building the application object installs the closures and creates the assistant.
    EXPECT_EQ(shell.log.take(), QStringList{"assistant.create"});

    // Launch with onboarding incomplete: the first decision waits one turn,
    // and the welcome window one more.
    EXPECT_EQ(shell.launch(), (QStringList{"updates.start", "vude.apply"}));
    EXPECT_EQ(shell.nextTurns(), (QStringList{"drawer.suspend", "welcome.show"}));
    EXPECT_EQ(shell.statusBar.live, 0);
    EXPECT_EQ(shell.drawer.started, 0);

    // Onboarding completes.
    EXPECT_EQ(shell.step([&] { shell.gate.complete(); }), kOnboardingCompleted);
    EXPECT_EQ(shell.statusBar.live, 1);
    EXPECT_EQ(shell.drawer.started, 1);
    EXPECT_EQ(shell.island.shown, 1) << "the island runs from the ready experience on";

    // Sign-out resets the gate: the item goes, the drawer is suspended, the
    // welcome window comes back one turn later.
    EXPECT_EQ(shell.step([&] { shell.gate.reset(); }),
              (QStringList{"statusItem.remove", "drawer.suspend", "--- next turns", "welcome.show"}));
    EXPECT_EQ(shell.statusBar.live, 0);
    EXPECT_EQ(shell.island.hidden, 2) << "hidden at the incomplete launch and at the reset";

    // Completing again: a new item, no new monitors, the drawer controller is
    // asked again but does not start again; the account restore runs again.
    EXPECT_EQ(shell.step([&] { shell.gate.complete(); }),
              (QStringList{"statusItem.add", "drawer.start", "drawer.resume", "voice.welcome:Ayşe Yılmaz",
                           "welcome.close", "--- next turns", "account.restore", "drawer.bringToFront"}));
    EXPECT_EQ(shell.drawer.started, 1);

    // Reopening in the ready form runs the ready experience once more.
    bool handled = true;
    EXPECT_EQ(
        shell.step([&] { handled = shell.delegate->applicationShouldHandleReopen(); }),
        (QStringList{"drawer.start", "drawer.resume", "drawer.bringToFront", "--- next turns", "account.restore"}));
    EXPECT_FALSE(handled);

    EXPECT_EQ(shell.statusBar.live, 1);
    EXPECT_EQ(shell.statusBar.mostAtOnce, 1);
    EXPECT_EQ(shell.drawer.started, 1);
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
}

TEST(StartupOrder, CompleteAtLaunchWithWelcomeShowsTheWelcomeWindowOnTopOfTheReadyForm) {
    LaunchOptions options;
    options.welcome = true;
    Shell shell(options, /*onboardingComplete=*/true);
    shell.log.take();
    shell.launch();
    QStringList expected{"statusItem.add"};
    expected << kReadyExperience << "welcome.show"
             << "account.restore";
    EXPECT_EQ(shell.nextTurns(), expected);
    EXPECT_EQ(shell.statusBar.lastToolTip, QStringLiteral("Zibo Vude"));
}

// The icon is the first sign that tavlo runs: a ready start adds it and lets
// the tray draw it before the ready services start, in their order; a gate
// reset meanwhile starts none of them. Completing onboarding in the welcome
// window starts them at once, since the drawer is brought to the front next.
TEST(StartupOrder, AReadyStartWaitsForTheTrayToDrawTheIconThenStartsTheServicesInOrder) {
    LaunchOptions options;
    options.welcome = true;
    Shell shell(options, /*onboardingComplete=*/true);
    shell.statusBar.drawsAtOnce = false;
    shell.log.take();
    shell.launch();
    EXPECT_EQ(shell.nextTurns(), QStringList{"statusItem.add"});
    EXPECT_EQ(shell.drawer.started, 0);
    EXPECT_EQ(shell.island.shown, 0);

    QStringList expected = kReadyExperience;
    expected << "welcome.show"
             << "--- next turns"
             << "account.restore";
    EXPECT_EQ(shell.step([&] { shell.statusBar.draw(); }), expected);
    EXPECT_EQ(shell.island.shown, 1);

    Shell reset(LaunchOptions{}, /*onboardingComplete=*/true);
    reset.statusBar.drawsAtOnce = false;
    reset.launch();
    reset.nextTurns();
    reset.log.take();
    EXPECT_EQ(reset.step([&] { reset.gate.reset(); }),
              (QStringList{"statusItem.remove", "drawer.suspend", "--- next turns", "welcome.show"}));
    reset.statusBar.draw();
    EXPECT_EQ(reset.nextTurns(), QStringList{});
    EXPECT_EQ(reset.drawer.started, 0);

    EXPECT_EQ(reset.step([&] { reset.gate.complete(); }), kOnboardingCompleted);
}

// The launcher store reads its items, and on a first start writes them to the disk with a sync that a busy disk
// makes long: nothing of it is done before the tray has drawn the icon, and it is made once, for the ready services
// and the settings window alike.
TEST(StartupOrder, TheLauncherStoreIsMadeOnceTheTrayHasDrawnTheIcon) {
    Shell shell(LaunchOptions{}, /*onboardingComplete=*/true);
    shell.statusBar.drawsAtOnce = false;
    EXPECT_EQ(shell.storesMade, 0) << "made by building the application";
    shell.launch();
    EXPECT_EQ(shell.nextTurns(), QStringList{"statusItem.add"});
    EXPECT_EQ(shell.storesMade, 0) << "made before the icon was drawn";

    shell.statusBar.draw();
    shell.nextTurns();
    EXPECT_EQ(shell.drawer.started, 1);
    EXPECT_EQ(shell.storesMade, 1);
    EXPECT_EQ(&shell.app->store(), &shell.app->store());
    shell.app->openSettings();
    EXPECT_EQ(shell.storesMade, 1);
}

TEST(StartupOrder, WelcomeOptionAddsNothingWhileOnboardingIsIncomplete) {
    LaunchOptions options;
    options.welcome = true;
    Shell shell(options);
    shell.launch();
    EXPECT_EQ(shell.nextTurns(), (QStringList{"drawer.suspend", "welcome.show"}));
}

TEST(StartupOrder, PreviewOptionsReplaceTheVudeAppearanceAndDarkWins) {
    LaunchOptions both;
    both.previewDark = both.previewLight = true;
    Shell dark(both);
    dark.log.take();
    EXPECT_EQ(dark.launch(), (QStringList{"updates.start", "app.appearance=dark"}));
    LaunchOptions lightOnly;
    lightOnly.previewLight = true;
    Shell light(lightOnly);
    light.log.take();
    EXPECT_EQ(light.launch(), (QStringList{"updates.start", "app.appearance=light"}));
}

TEST(StartupOrder, ReopenInTheFirstRunFormShowsTheWelcomeWindow) {
    Shell shell;
    shell.launch();
    shell.nextTurns();
    EXPECT_FALSE(shell.delegate->applicationShouldHandleReopen());
    EXPECT_EQ(shell.nextTurns(), QStringList{"welcome.show"});
}

TEST(StartupOrder, AfterTerminationTheGateNoLongerSwitchesForms) {
    Shell shell(LaunchOptions{}, true);
    shell.launch();
    shell.nextTurns();
    shell.delegate->applicationWillTerminate();
    shell.gate.reset();
    EXPECT_EQ(shell.nextTurns(), QStringList{});
    EXPECT_TRUE(shell.delegate->hasStatusItem());
}

class StatusMenuTest : public ::testing::Test {
protected:
    StatusMenuTest() {
        shell.launch();
        shell.nextTurns();
    }
    // As the tray opens the menu, then the command is chosen.
    void choose(const char* title) {
        QAction* action = shell.statusBar.action(QString::fromUtf8(title));
        ASSERT_NE(action, nullptr) << title;
        emit shell.statusBar.menu()->aboutToShow();
        action->trigger();
    }
    Shell shell{LaunchOptions{}, true};
};

TEST_F(StatusMenuTest, HoldsTheFourCommandsInOrderWithTheirKeys) {
    QStringList titles;
    for (QAction* action : shell.statusBar.menu()->actions()) {
        titles << (action->isSeparator() ? QStringLiteral("---") : action->text());
    }
    EXPECT_EQ(titles,
              (QStringList{"Zibo’yu aç", "---", "Ayarlar…", "Güncellemeleri denetle…", "---", "Zibo Vude’den çık"}));
    EXPECT_EQ(shell.statusBar.action("Ayarlar…")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    EXPECT_EQ(shell.statusBar.action("Zibo Vude’den çık")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

TEST(StatusMenuMeetingsTest, OffersTheMeetingsScreenWhenTheShellHasOne) {
    Shell shell{LaunchOptions{}, true};
    int opened = 0;
    shell.delegate->showMeetings = [&opened] { ++opened; };
    shell.launch();
    shell.nextTurns();
    QAction* meetings = shell.statusBar.action(QStringLiteral("Zibo Meet"));
    ASSERT_NE(meetings, nullptr);
    EXPECT_EQ(shell.statusBar.menu()->actions().indexOf(meetings), 1);
    meetings->trigger();
    EXPECT_EQ(opened, 1);
}

TEST_F(StatusMenuTest, WithTheMenuOpenItsKeysChooseSettingsAndQuit) {
    QMenu* menu = shell.statusBar.menu();
    menu->popup(QPoint(40, 40));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu, 20'000));
    QTest::keyClick(menu, Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_FALSE(menu->isVisible());
    ASSERT_NE(shell.app->settingsWindow(), nullptr);
    EXPECT_TRUE(shell.app->settingsWindow()->isVisible());

    menu->popup(QPoint(40, 40));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu, 20'000));
    shell.log.take();
    QTest::keyClick(menu, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(shell.log.take(), QStringList{"app.terminate"});
    EXPECT_FALSE(menu->isVisible());
}

// A desktop without a tray shows no item: the strip's context menu opens the same menu, where it was asked for.
TEST_F(StatusMenuTest, TheStripsContextMenuOpensTheStatusMenuWhereAsked) {
    shell.log.take();
    shell.bus.post(vude::views::vudeNotifications::statusMenu, QPoint(300, 700));
    EXPECT_EQ(shell.log.take(), QStringList{"statusItem.openMenu:300,700"});
}

TEST_F(StatusMenuTest, OpenAndQuitReachTheIslandAndTheApplication) {
    choose("Zibo’yu aç");
    choose("Zibo Vude’den çık");
    EXPECT_EQ(shell.log.take(), (QStringList{"island.open", "app.terminate"}));
}

// Each answer is a notice beside the tray item, never a message of Zibo's in the chat.
TEST_F(StatusMenuTest, UpdateCheckDefersChecksOrReportsTheStatus) {
    shell.updates.defer = true;
    shell.updates.checkable = true;
    choose("Güncellemeleri denetle…");
    const QString deferral =
        QStringLiteral("Güncelleme için önce açık ses, sohbet veya toplantı işini tamamla; sonra yeniden dene.");
    EXPECT_EQ(shell.log.take(), (QStringList{"updates.start", "statusItem.message:" + deferral}));
    shell.updates.defer = false;
    shell.updates.statusText = QStringLiteral("Yeni sürüm denetleniyor…");
    choose("Güncellemeleri denetle…");
    EXPECT_EQ(shell.log.take(),
              (QStringList{"updates.start", "updates.check", "statusItem.message:Yeni sürüm denetleniyor…"}));
    // The updater's result comes after the menu closed, and stands beside the item too.
    ASSERT_TRUE(shell.updates.checkAnswered);
    shell.updates.checkAnswered(QStringLiteral("Zibo güncel."));
    EXPECT_EQ(shell.log.take(), QStringList{"statusItem.message:Zibo güncel."});
    // Where no updater can check, the command is offered no more than the settings card's button is.
    shell.updates.checkable = false;
    choose("Güncellemeleri denetle…");
    EXPECT_FALSE(shell.statusBar.action(QStringLiteral("Güncellemeleri denetle…"))->isEnabled());
    EXPECT_EQ(shell.log.take(), QStringList{});
}

TEST_F(StatusMenuTest, SettingsIsOneReusedWindowThatTheVudeToggles) {
    choose("Ayarlar…");
    QWidget* window = shell.app->settingsWindow();
    ASSERT_NE(window, nullptr);
    // 880 by 640, on a screen with room for it: fitted to the screen it opens on.
    const QRect area = window->screen()->availableGeometry();
    const QSize decorations = window->frameGeometry().size() - window->size();
    EXPECT_EQ(window->frameGeometry().size(), (QSize(880, 640) + decorations).boundedTo(area.size()));
    EXPECT_TRUE(area.contains(window->frameGeometry()));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Zibo Vude — Ayarlar"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shell.step([] {}),
              (QStringList{"settingsView.create", "vude.installControls", "app.activate", "drawer.positionSettings",
                           "vude.positionSettings", "--- next turns", "vude.positionSettings"}));

    // The vude's toggle closes a visible window and brings it back; the window
    // and its content stay the same objects.
    QWidget* content = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).value(0);
    shell.vude.toggleSettings();
    EXPECT_FALSE(window->isVisible());
    shell.vude.toggleSettings();
    EXPECT_TRUE(window->isVisible());
    window->showMinimized();
    shell.vude.toggleSettings();
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shell.app->settingsWindow(), window);
    EXPECT_EQ(window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).value(0), content);
    EXPECT_EQ(shell.log.calls.count("settingsView.create"), 0);

    // The drawer controller's settings closure opens the same window.
    window->close();
    ASSERT_TRUE(shell.drawer.settings);
    shell.drawer.settings();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shell.app->settingsWindow(), window);
}

TEST_F(StatusMenuTest, TheSettingsWindowFollowsASchemeChosenWhileItIsOpenAndSpeaksTheLanguage) {
    using ui::ColorScheme;
    core::Localization::shared().setLanguage(QStringLiteral("en"));
    shell.vude.chosen = ColorScheme::light;
    choose("Ayarlar…");
    core::Localization::shared().setLanguage(QStringLiteral("tr"));
    QWidget* window = shell.app->settingsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Zibo Vude — Settings"));
    const auto windowColour = [window] { return window->palette().color(QPalette::Window); };
    EXPECT_EQ(windowColour(), ui::fusionPalette(ColorScheme::light).color(QPalette::Window));

    // The shell paints the application whenever the scheme changes.
    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        shell.vude.chosen = scheme;
        ui::paintApplication(scheme);
        const QColor wanted = ui::fusionPalette(scheme).color(QPalette::Window);
        EXPECT_TRUE(QTest::qWaitFor([&] { return windowColour() == wanted; }, 2000))
            << windowColour().name().toStdString();
    }
    ui::paintApplication(std::nullopt);
}

}  // namespace
}  // namespace tavlo::app
