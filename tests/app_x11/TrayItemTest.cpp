#include <gtest/gtest.h>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWindow>
#include <optional>

#include "app/AppDelegate.h"
#include "app/DefaultShell.h"
#include "app/TavloApp.h"
#include "core/NotificationBus.h"
#include "launcher/Store.h"
#include "onboarding/MokuOnboardingGate.h"
#include "support/TemporaryEnvironment.h"
#include "support/TrayHost.h"

namespace tavlo::app {
namespace {

using test::runTool;
using test::TrayHost;

TEST(TrayItem, AppearsInARealTrayBeforeTheReadyServicesStartAndItsMenuWorks) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    test::TemporaryEnvironment environment;
    TrayHost trayer;
    ASSERT_TRUE(trayer.started());
    ASSERT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 10000));

    onboarding::MokuOnboardingGate::shared().complete();
    DefaultShell shell;
    AppDelegate delegate(shell.services(), LaunchOptions{});
    TavloApp tavlo(shell.services(), delegate,
                   [] { return std::make_unique<launcher::Store>(launcher::StoreServices::forProcess()); });
    // The ready services start once the tray has drawn the icon: its window is exposed by then.
    std::optional<bool> iconExposedAtReady;
    delegate.bootstrap = [&iconExposedAtReady, bootstrap = delegate.bootstrap] {
        const QWidget* icon = TrayHost::iconWindow();
        iconExposedAtReady = icon && icon->windowHandle() && icon->windowHandle()->isExposed();
        bootstrap();
    };
    delegate.applicationDidFinishLaunching();
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.hasStatusItem(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return iconExposedAtReady.has_value(); }, 10000));
    EXPECT_TRUE(*iconExposedAtReady);

    // The item is an icon window that trayer's panel embeds.
    QWidget* iconWindow = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (iconWindow = TrayHost::iconWindow()) != nullptr; }, 10000));
    QString tree;
    ASSERT_TRUE(QTest::qWaitFor([&] { return TrayHost::embeds(*iconWindow, tree); }, 10000)) << tree.toStdString();

    // A right click opens the menu with its four commands.
    const QStringList rightClick = {"mousemove", "--window", QString::number(iconWindow->winId()), "8", "8",
                                    "click",     "3"};
    runTool(QStringLiteral("xdotool"), rightClick);
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu && menu->isVisible();
        },
        5000));
    QStringList titles;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) titles << action->text();
    }
    EXPECT_EQ(titles, (QStringList{"Zibo’yu aç", "Ayarlar…", "Güncellemeleri Denetle…", "Zibo Vude’tan çık"}));

    // Down and Return choose the first command, which asks the island to open.
    int selections = 0;
    core::NotificationBus::shared().observe(QStringLiteral("ZiboVudeSelect"), &delegate,
                                            [&](const core::Notification&) { ++selections; });
    runTool(QStringLiteral("xdotool"), {"key", "Down", "Return"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return selections == 1; }, 5000));

    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
    // A left click opens the same menu. A click that comes right after the menu
    // closed can be swallowed by the tray host while it finishes the previous
    // one; a user simply clicks again.
    QStringList leftClick = rightClick;
    leftClick.last() = "1";
    bool reopened = false;
    for (int attempt = 0; attempt < 5 && !reopened; ++attempt) {
        runTool(QStringLiteral("xdotool"), leftClick);
        reopened = QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 1000);
    }
    ASSERT_TRUE(reopened);
    // With the menu open, the settings command's key chooses it.
    runTool(QStringLiteral("xdotool"), {"key", "ctrl+comma"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return tavlo.settingsWindow() && tavlo.settingsWindow()->isVisible(); }, 5000));
    EXPECT_EQ(tavlo.settingsWindow()->size(), QSize(880, 640));
    // Resizable from its edges, down to its content's minimum: the content reaches up under the drawn bar.
    EXPECT_EQ(tavlo.settingsWindow()->minimumSize(), QSize(820, 580));
    EXPECT_EQ(tavlo.settingsWindow()->findChildren<QWidget*>(QStringLiteral("windowResizeEdge")).size(), 8);

    // Resetting onboarding takes the item out of the tray again.
    onboarding::MokuOnboardingGate::shared().reset();
    EXPECT_FALSE(delegate.hasStatusItem());
}

}  // namespace
}  // namespace tavlo::app
