#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineF>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <optional>

#include "app/AppDelegate.h"
#include "app/DefaultShell.h"
#include "app/StatusBar.h"
#include "app/TavloApp.h"
#include "core/Localization.h"
#include "core/NotificationBus.h"
#include "core/Preferences.h"
#include "core/ProcessTime.h"
#include "drawer/VelnarBrand.h"
#include "launcher/Store.h"
#include "onboarding/MokuOnboardingGate.h"
#include "support/NamedNotificationServer.h"
#include "support/ScreenshotFolder.h"
#include "support/TemporaryEnvironment.h"
#include "support/TrayHost.h"
#include "ui/CrampedScroll.h"

namespace tavlo::app {
namespace {

using test::runTool;
using test::TrayHost;

// The bodies of the notifications `server` was asked to show, in order.
QStringList notifiedBodies(test::NamedNotificationServer& server) {
    QStringList bodies;
    // Notify(app_name, replaces_id, app_icon, summary, body, ...)
    for (const QVariantList& arguments :
         server.mock.methodCalls(test::NamedNotificationServer::kPath, QStringLiteral("Notify")))
        if (arguments.size() > 4) bodies.append(arguments.at(4).toString());
    return bodies;
}

// A desktop without a tray (GNOME Shell without its tray extension) shows the item nowhere: the desktop's own
// notification tells the user once, in the program's words, where the menu is; the next start tells nothing.
TEST(TrayItem, WithoutATrayTheUserIsToldOnceWhereTheMenuIs) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "the test's display has no tray";
    test::NamedNotificationServer shell(QStringLiteral("gnome-shell"));
    ASSERT_TRUE(shell.ok);
    QTemporaryDir folder;
    core::Preferences preferences(folder.filePath(QStringLiteral("preferences.json")));
    const QString told = core::localized(
        "Bu masaüstünde Zibo’nun simgesini gösterecek bir sistem tepsisi yok. Zibo’nun menüsü için vude şeridine sağ "
        "tıkla.");
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start" : "next start");
        TrayStatusBar bar(core::processScheduler(), preferences);
        const auto item =
            bar.addItem(drawer::VelnarBrand::icon(), AppDelegate::statusItemToolTip(), std::make_unique<QMenu>());
        EXPECT_TRUE(QTest::qWaitFor([&] { return TrayStatusBar::toldMenuWithoutTray.read(preferences); }, 20000));
        EXPECT_EQ(notifiedBodies(shell), QStringList{told});
    }
}

TEST(TrayItem, AppearsInARealTrayBeforeTheReadyServicesStartAndItsMenuWorks) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    // The ready services started here are the process's own and live until it exits, still watching the drawer
    // folders of this home: the home lives as long, or they would make its inbox again once it is removed.
    static test::TemporaryEnvironment environment;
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.hasStatusItem(); }, 20000));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = test::openStatusMenu()) != nullptr; }, 20000));
    QStringList titles;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) titles << action->text();
    }
    EXPECT_EQ(titles, (QStringList{"Zibo’yu aç", "Ayarlar…", "Güncellemeleri denetle…", "Zibo Vude’den çık"}));

    // Down and Return choose the first command, which asks the island to open.
    int selections = 0;
    core::NotificationBus::shared().observe(QStringLiteral("ZiboVudeSelect"), &delegate,
                                            [&](const core::Notification&) { ++selections; });
    runTool(QStringLiteral("xdotool"), {"key", "Down", "Return"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return selections == 1; }, 20000));

    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 20000));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return tavlo.settingsWindow() && tavlo.settingsWindow()->isVisible(); }, 20000));
    EXPECT_EQ(tavlo.settingsWindow()->size(), QSize(880, 640));
    // Resizable from its edges, down to what a 512×384 screen (a 1024×768 one at a ratio of 2) leaves above the strip,
    // where the content, reaching up under the drawn bar, scrolls.
    EXPECT_EQ(tavlo.settingsWindow()->minimumSize(), ui::kCrampedRoom);
    EXPECT_EQ(tavlo.settingsWindow()->findChildren<QWidget*>(QStringLiteral("windowResizeEdge")).size(), 8);

    // Without an updater the update check is offered no more than the settings card's button is.
    QAction* updateCheck = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Güncellemeleri denetle…")) updateCheck = action;
    ASSERT_NE(updateCheck, nullptr);
    EXPECT_FALSE(updateCheck->isEnabled());

    // With the settings window in front, the menu opened by a left click still opens Zibo: the popover stays open
    // with the keyboard the closing menu handed back to the settings window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tavlo.settingsWindow()->isActiveWindow(); }, 20000));
    selections = 0;
    reopened = false;
    for (int attempt = 0; attempt < 5 && !reopened; ++attempt) {
        runTool(QStringLiteral("xdotool"), leftClick);
        reopened = QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 1000);
    }
    ASSERT_TRUE(reopened);
    runTool(QStringLiteral("xdotool"), {"key", "Down", "Return"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return selections == 1; }, 20000));
    const auto openPopover = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QStringLiteral("ZiboVudePopover") && window->isVisible()) return window;
        return static_cast<QWidget*>(nullptr);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return openPopover() && openPopover()->isActiveWindow(); }, 20000))
        << "Zibo never opened over the settings window";
    // The keyboard settled where the window manager put it: Tab moves in the popover.
    QWidget* focusedBefore = QApplication::focusWidget();
    runTool(QStringLiteral("xdotool"), {"key", "Tab"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != focusedBefore; }, 20000));
    EXPECT_NE(openPopover(), nullptr) << "the popover stepped aside for the settings window";
    if (QWidget* popover = openPopover()) popover->hide();

    // Resetting onboarding takes the item out of the tray again.
    onboarding::MokuOnboardingGate::shared().reset();
    EXPECT_FALSE(delegate.hasStatusItem());
}

// The icon tavlo asks of the tray before its services are built is the one its status item keeps: the tray holds one
// icon throughout, and it answers with the item's menu.
TEST(TrayItem, AnIconShownBeforeTheServicesIsTheOneTheItemKeeps) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    std::optional<TrayHost> trayer;
    trayer.emplace();
    ASSERT_TRUE(trayer->started());
    ASSERT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 10000));
    const auto iconWindows = [] {
        QList<QWidget*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (QByteArray(widget->metaObject()->className()).contains("SystemTrayIcon") && widget->isVisible())
                windows << widget;
        return windows;
    };

    auto early = std::make_unique<ShownTrayIcon>(drawer::VelnarBrand::icon(), AppDelegate::statusItemToolTip());
    const ShownTrayIcon* kept = early.get();
    QString tree;
    QPointer<QWidget> embedded;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (embedded = TrayHost::iconWindow()) != nullptr && TrayHost::embeds(*embedded, tree); }, 10000))
        << tree.toStdString();
    // A tray that takes the tray's place once the icon is shown (here the tray started again, as a busy machine's
    // announcement may come late) has Qt make the icon's window anew: the icon handed on is drawn in that one.
    const WId first = embedded->winId();
    trayer.reset();
    trayer.emplace();
    ASSERT_TRUE(trayer->started());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            embedded = TrayHost::iconWindow();
            return embedded != nullptr && embedded->winId() != first && TrayHost::embeds(*embedded, tree);
        },
        20000))
        << "the icon was not shown anew in the new tray: " << tree.toStdString();

    TrayStatusBar bar(core::processScheduler(), core::Preferences::shared(), std::move(early));
    auto menu = std::make_unique<QMenu>();
    menu->addAction(QStringLiteral("Zibo’yu aç"));
    std::unique_ptr<StatusItem> item =
        bar.addItem(drawer::VelnarBrand::icon(), AppDelegate::statusItemToolTip(), std::move(menu));
    bool shown = false;
    item->whenShown([&] { shown = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, 10000));
    // The icon is the one shown first, in the window Qt now draws it in.
    const QList<QWidget*> shownIcons = iconWindows();
    ASSERT_EQ(shownIcons.size(), 1) << "one icon";
    ASSERT_EQ(shownIcons.first()->windowHandle(), kept->window()) << "the one shown first";
    QPointer<QWidget> icon = shownIcons.first();

    // The item goes on without the tray's picture once the tray has kept it waiting long enough, as a busy machine's
    // may: the click waits for the icon to be on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(icon.data(), 20000)) << "the tray never showed the icon";
    runTool(QStringLiteral("xdotool"),
            {"mousemove", "--window", QString::number(icon->winId()), "8", "8", "click", "3"});
    QMenu* opened = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (opened = test::openStatusMenu()) != nullptr; }, 20000));
    ASSERT_EQ(opened->actions().size(), 1);
    EXPECT_EQ(opened->actions().first()->text(), QStringLiteral("Zibo’yu aç"));
    opened->close();

    item.reset();
    EXPECT_TRUE(iconWindows().isEmpty()) << "the item takes its icon with it";
}

// A window's place on the X server, in device pixels: its parent's coordinates, or the screen's.
QRect serverGeometry(xcb_connection_t* connection, xcb_window_t window) {
    xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (reply == nullptr) return {};
    const QRect geometry(reply->x, reply->y, reply->width, reply->height);
    free(reply);
    return geometry;
}

xcb_window_t serverParent(xcb_connection_t* connection, xcb_window_t window) {
    xcb_query_tree_reply_t* reply = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    const xcb_window_t parent = reply ? reply->parent : XCB_NONE;
    free(reply);
    return parent;
}

// The columns of `picture` holding anything but the colour of its top left corner, where the panel shows.
std::pair<int, int> drawnColumns(const QImage& picture) {
    const QRgb panel = picture.pixel(0, 0);
    int first = picture.width();
    int last = -1;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (picture.pixel(x, y) != panel) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// A real tray (trayer) and the status bar that puts items in it.
struct RealTray {
    TrayHost trayer;
    TrayStatusBar bar{core::processScheduler(), core::Preferences::shared()};

    bool ready() {
        return trayer.started() && QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 10000);
    }
    std::unique_ptr<StatusItem> addItem() {
        return bar.addItem(drawer::VelnarBrand::icon(), AppDelegate::statusItemToolTip(), std::make_unique<QMenu>());
    }
};

// In a panel as high as trayer's, the item's slot is a square as high as the panel, at any scale, and the face fills
// it rather than sitting in the middle of a wider slot.
TEST(TrayItem, TheIconFillsASquareSlotAsHighAsThePanel) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    RealTray tray;
    ASSERT_TRUE(tray.ready());
    const std::unique_ptr<StatusItem> item = tray.addItem();

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(connection), 0);
    const auto closeConnection = qScopeGuard([connection] { xcb_disconnect(connection); });
    // Qt makes the icon's window anew once it learns of the tray, so the window is looked up afresh each time.
    QPointer<QWidget> icon;
    QString tree;
    QRect slot;
    int panel = 0;
    const auto squareInPanel = [&] {
        icon = TrayHost::iconWindow();
        if (icon == nullptr || !TrayHost::embeds(*icon, tree)) return false;
        const auto window = xcb_window_t(icon->winId());
        slot = serverGeometry(connection, window);
        // The panel's own side across it, in device pixels: the height of the slot trayer gives.
        panel = serverGeometry(connection, serverParent(connection, window)).height();
        return slot.size() == QSize(panel, panel);
    };
    // Square for half a second in the same window, which has been drawn by then.
    const auto steadilySquare = [&] {
        if (!squareInPanel()) return false;
        const QWidget* before = icon;
        QTest::qWait(500);
        return squareInPanel() && icon == before;
    };
    EXPECT_TRUE(QTest::qWaitFor(steadilySquare, 15000))
        << "slot " << slot.width() << "×" << slot.height() << " in a panel " << panel << " high\n"
        << tree.toStdString();
    ASSERT_NE(icon, nullptr);

    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(icon->winId()).toImage();
    ASSERT_EQ(picture.size(), slot.size());
    const auto [first, last] = drawnColumns(picture);
    // The face spans the slot, with at most a sixth of it left on either side.
    EXPECT_LE(first, slot.width() / 6) << "face from column " << first << " to " << last << " of " << slot.width();
    EXPECT_GE(last, slot.width() - 1 - slot.width() / 6)
        << "face from column " << first << " to " << last << " of " << slot.width();

    const double ratio = icon->devicePixelRatio();
    const QRect around = QRect(icon->mapToGlobal(QPoint(0, 0)), icon->size()).adjusted(-20, -2, 20, 2);
    QGuiApplication::primaryScreen()
        ->grabWindow(0, around.x(), around.y(), around.width(), around.height())
        .save(QDir(test::screenshotFolder())
                  .filePath(ratio > 1 ? QStringLiteral("tray-slot@2x.png") : QStringLiteral("tray-slot.png")));
}

// The notice Qt shows beside an embedded tray icon, once it is on screen; null before.
QWidget* shownBalloon() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (QByteArray(widget->metaObject()->className()) == "QBalloonTip" && widget->isVisible()) return widget;
    return nullptr;
}

// A notice of the item (the update check's answer is one) shows beside the icon the user chose it from, and a screen
// reader hears what its close button does.
TEST(TrayItem, ANoticeShowsBesideTheIconWithItsCloseButtonNamed) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    RealTray tray;
    ASSERT_TRUE(tray.ready());
    const std::unique_ptr<StatusItem> item = tray.addItem();
    bool shown = false;
    item->whenShown([&] { shown = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, 20000));
    QWidget* iconWindow = nullptr;
    QString tree;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (iconWindow = TrayHost::iconWindow()) != nullptr && TrayHost::embeds(*iconWindow, tree); }, 20000))
        << tree.toStdString();

    const QString text = QStringLiteral("Bu test paketinde güncelleme denetimi kapalı.");
    item->showMessage(text);
    QWidget* balloon = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (balloon = shownBalloon()) != nullptr; }, 20000));
    QStringList texts;
    for (const QLabel* label : balloon->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains(text)) << texts.join('|').toStdString();
    const QRect icon(iconWindow->mapToGlobal(QPoint(0, 0)), iconWindow->size());
    EXPECT_LT(QLineF(balloon->frameGeometry().center(), icon.center()).length(), 400)
        << "balloon " << balloon->frameGeometry().x() << "," << balloon->frameGeometry().y() << " icon " << icon.x()
        << "," << icon.y();

    const QList<QAbstractButton*> buttons = balloon->findChildren<QAbstractButton*>();
    ASSERT_FALSE(buttons.isEmpty()) << "the notice can be closed";
    for (QAbstractButton* button : buttons) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Button);
        EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Bildirimi kapat"));
    }
    balloon->grab().save(QDir(test::screenshotFolder()).filePath(QStringLiteral("tray-notice.png")));
}

// A tray host that takes the tray's selection, as a real one does, and never
// embeds an icon.
class SilentTray {
public:
    SilentTray() : connection_(xcb_connect(nullptr, &screenNumber_)) {
        if (xcb_connection_has_error(connection_)) return;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screenNumber_; ++i) xcb_screen_next(&screens);
        const xcb_window_t root = screens.data->root;
        const xcb_window_t owner = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, owner, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t selection = atom("_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber_));
        xcb_set_selection_owner(connection_, owner, selection, XCB_CURRENT_TIME);
        // Tray clients learn of a new tray from this announcement on the root.
        xcb_client_message_event_t manager{};
        manager.response_type = XCB_CLIENT_MESSAGE;
        manager.format = 32;
        manager.window = root;
        manager.type = atom("MANAGER");
        manager.data.data32[0] = XCB_CURRENT_TIME;
        manager.data.data32[1] = selection;
        manager.data.data32[2] = owner;
        xcb_send_event(connection_, 0, root, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&manager));
        xcb_flush(connection_);
        owns_ = true;
    }
    ~SilentTray() { xcb_disconnect(connection_); }
    SilentTray(const SilentTray&) = delete;
    SilentTray& operator=(const SilentTray&) = delete;

    bool owns() const { return owns_; }

private:
    xcb_atom_t atom(const std::string& name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, uint16_t(name.size()), name.c_str()), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return atom;
    }

    int screenNumber_ = 0;
    xcb_connection_t* connection_;
    bool owns_ = false;
};

// What waits for the icon is held back only so long by a tray that never draws it.
TEST(TrayItem, ATrayThatNeverDrawsTheIconHoldsWhatWaitsForItAboutTwoSeconds) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    SilentTray tray;
    ASSERT_TRUE(tray.owns());
    ASSERT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 10000));

    TrayStatusBar bar(core::processScheduler(), core::Preferences::shared());
    QPixmap image(16, 16);
    image.fill(Qt::darkGreen);
    QElapsedTimer waited;
    waited.start();
    const std::unique_ptr<StatusItem> item =
        bar.addItem(QIcon(image), QStringLiteral("Zibo Vude"), std::make_unique<QMenu>());
    std::optional<qint64> shownAfter;
    item->whenShown([&] { shownAfter = waited.elapsed(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAfter.has_value(); }, 10000));
    EXPECT_GE(*shownAfter, 1500) << "the icon's window had its time to be drawn";
    const QWidget* icon = TrayHost::iconWindow();
    ASSERT_NE(icon, nullptr) << "the embedding tray gave the icon a window";
    EXPECT_FALSE(icon->windowHandle()->isExposed());
}

}  // namespace
}  // namespace tavlo::app
