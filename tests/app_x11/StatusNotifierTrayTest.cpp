#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QApplication>
#include <QCursor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QMenu>
#include <QTest>
#include <memory>
#include <optional>

#include "app/AppDelegate.h"
#include "app/ApplicationIdentity.h"
#include "app/MenuPlacement.h"
#include "app/StatusBar.h"
#include "core/Preferences.h"
#include "core/ProcessTime.h"
#include "drawer/VelnarBrand.h"
#include "platform/linux/DBusMenuTypes.h"
#include "platform/linux/StatusNotifierTypes.h"
#include "support/BuildPaths.h"
#include "support/DBusMock.h"
#include "support/TrayHost.h"

namespace tavlo::app {
namespace {

using test::DBusMock;

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

// A panel's watcher, started when the test says: what a login brings up after tavlo, or a tray extension switched on.
std::unique_ptr<DBusMock> startPanelWatcher() {
    return std::make_unique<DBusMock>(
        DBusMock::Bus::session,
        QStringList{QStringLiteral("-t"), QString::fromUtf8(build_paths::kStatusNotifierWatcher)}, kWatcher);
}

// The names items registered with the watcher, in order.
QStringList registeredItems(DBusMock& watcher) {
    QStringList names;
    for (const QVariantList& arguments :
         watcher.methodCalls(QStringLiteral("/StatusNotifierWatcher"), QStringLiteral("RegisterStatusNotifierItem")))
        if (!arguments.isEmpty()) names << arguments.first().toString();
    return names;
}

TEST(StatusNotifierTray, APanelThatStartsAfterTavloGetsTheItemWithItsNamesIconAndMenu) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    platform::registerDBusMenuTypes();
    platform::registerStatusNotifierTypes();
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    ASSERT_TRUE(bus);
    ASSERT_FALSE(bus->isServiceRegistered(kWatcher).value()) << "the panel must come after tavlo";

    // As at start: the icon is asked for before the services, and the item takes it over with its menu.
    auto early = std::make_unique<ShownTrayIcon>(drawer::VelnarBrand::icon(), AppDelegate::statusItemToolTip());
    TrayStatusBar bar(core::processScheduler(), core::Preferences::shared(), std::move(early));
    auto menu = std::make_unique<QMenu>();
    int opened = 0;
    QObject::connect(menu->addAction(QStringLiteral("Zibo’yu aç")), &QAction::triggered, [&opened] { ++opened; });
    menu->addSeparator();
    QAction* settings = menu->addAction(QStringLiteral("Ayarlar…"));
    settings->setEnabled(false);
    // As tavlo's menu does, the menu brings a command's state up to date as it opens.
    bool settingsOffered = false;
    QObject::connect(menu.get(), &QMenu::aboutToShow, settings, [&] { settings->setEnabled(settingsOffered); });
    std::unique_ptr<StatusItem> item =
        bar.addItem(drawer::VelnarBrand::icon(), AppDelegate::statusItemToolTip(), std::move(menu));

    std::unique_ptr<DBusMock> watcher = startPanelWatcher();
    ASSERT_TRUE(watcher->ok());
    QStringList items;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(items = registeredItems(*watcher)).isEmpty(); }, 20'000));
    ASSERT_EQ(items.size(), 1);
    const QString service = items.first();

    // The panel reads the item as Plasma does: names, icon, tool tip, menu.
    QDBusInterface properties(service, QStringLiteral("/StatusNotifierItem"),
                              QStringLiteral("org.freedesktop.DBus.Properties"));
    const auto property = [&](const char* name) {
        const QDBusMessage reply = properties.call(QStringLiteral("Get"), QStringLiteral("org.kde.StatusNotifierItem"),
                                                   QString::fromLatin1(name));
        return reply.arguments().isEmpty() ? QVariant() : reply.arguments().first().value<QDBusVariant>().variant();
    };
    EXPECT_EQ(property("Title").toString(), QStringLiteral("Zibo Vude"));
    EXPECT_EQ(property("Id").toString(), desktopEntryName());
    EXPECT_EQ(property("IconName").toString(), desktopEntryName());
    EXPECT_EQ(property("Status").toString(), QStringLiteral("Active"));
    const auto pixmaps = qdbus_cast<QList<platform::StatusNotifierPixmap>>(property("IconPixmap"));
    ASSERT_FALSE(pixmaps.isEmpty());
    bool has64 = false;
    for (const auto& pixmap : pixmaps) {
        EXPECT_EQ(pixmap.pixels.size(), pixmap.width * pixmap.height * 4);
        has64 = has64 || pixmap.width == 64;
    }
    EXPECT_TRUE(has64);
    const auto toolTip = qdbus_cast<platform::StatusNotifierToolTip>(property("ToolTip"));
    EXPECT_EQ(toolTip.title, QStringLiteral("Zibo Vude"));
    const QString menuPath = property("Menu").value<QDBusObjectPath>().path();
    ASSERT_FALSE(menuPath.isEmpty());

    QDBusInterface exported(service, menuPath, QStringLiteral("com.canonical.dbusmenu"));
    const QDBusMessage layoutReply = exported.call(QStringLiteral("GetLayout"), 0, -1, QStringList());
    ASSERT_EQ(layoutReply.type(), QDBusMessage::ReplyMessage) << layoutReply.errorMessage().toStdString();
    const auto layout = qdbus_cast<platform::DBusMenuLayoutItem>(layoutReply.arguments().at(1));
    ASSERT_EQ(layout.children.size(), 3);
    EXPECT_EQ(layout.children[0].properties.value("label").toString(), QStringLiteral("Zibo’yu aç"));
    EXPECT_EQ(layout.children[1].properties.value("type").toString(), QStringLiteral("separator"));
    EXPECT_EQ(layout.children[2].properties.value("label").toString(), QStringLiteral("Ayarlar…"));
    EXPECT_FALSE(layout.children[2].properties.value("enabled").toBool());

    // A click in the panel's menu runs the command; a disabled one stays still.
    exported.call(QStringLiteral("Event"), layout.children[2].id, QStringLiteral("clicked"),
                  QVariant::fromValue(QDBusVariant(QString())), 0u);
    exported.call(QStringLiteral("Event"), layout.children[0].id, QStringLiteral("clicked"),
                  QVariant::fromValue(QDBusVariant(QString())), 0u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened == 1; }, 20'000));

    // The panel says it is about to draw the menu: the command's state is read anew.
    settingsOffered = true;
    const QDBusMessage aboutToShow = exported.call(QStringLiteral("AboutToShow"), 0);
    ASSERT_EQ(aboutToShow.type(), QDBusMessage::ReplyMessage) << aboutToShow.errorMessage().toStdString();
    const QDBusMessage enabled =
        exported.call(QStringLiteral("GetProperty"), layout.children[2].id, QStringLiteral("enabled"));
    ASSERT_EQ(enabled.type(), QDBusMessage::ReplyMessage) << enabled.errorMessage().toStdString();
    EXPECT_TRUE(enabled.arguments().first().value<QDBusVariant>().variant().toBool());

    // A host that draws no menu of its own asks for one and gets tavlo's.
    QDBusInterface itemCalls(service, QStringLiteral("/StatusNotifierItem"),
                             QStringLiteral("org.kde.StatusNotifierItem"));
    const QDBusMessage contextReply = itemCalls.call(QStringLiteral("ContextMenu"), 10, 10);
    ASSERT_EQ(contextReply.type(), QDBusMessage::ReplyMessage) << contextReply.errorMessage().toStdString();
    QMenu* shown = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (shown = test::openStatusMenu()) != nullptr; }, 20'000));
    shown->close();
    EXPECT_EQ(opened, 1);

    // A panel that starts again is told of the item again.
    watcher.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bus->isServiceRegistered(kWatcher).value(); }, 20'000));
    watcher = startPanelWatcher();
    ASSERT_TRUE(watcher->ok());
    ASSERT_TRUE(QTest::qWaitFor([&] { return registeredItems(*watcher) == QStringList{service}; }, 20'000));

    // Taking the item away gives its name up, which tells the panel.
    item.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bus->isServiceRegistered(service).value(); }, 20'000));
}

// A status item with a one-command menu, registered with a panel's watcher (dbusmock's).
struct PanelItem {
    // The item's bus name once the watcher has it; empty when it never registered.
    QString registered() {
        platform::registerStatusNotifierTypes();
        if (!watcher->ok()) return {};
        auto menu = std::make_unique<QMenu>();
        menu->addAction(QStringLiteral("Zibo’yu aç"));
        item = bar.addItem(drawer::VelnarBrand::icon(), AppDelegate::statusItemToolTip(), std::move(menu));
        QStringList items;
        if (!QTest::qWaitFor([&] { return !(items = registeredItems(*watcher)).isEmpty(); }, 20'000)) return {};
        return items.first();
    }

    std::unique_ptr<DBusMock> watcher = startPanelWatcher();
    TrayStatusBar bar{core::processScheduler(), core::Preferences::shared()};
    std::unique_ptr<StatusItem> item;
};

// A host that draws no menu (LXQt's status notifier, waybar) says where its icon was clicked: under Xwayland the
// pointer is known only over tavlo's own windows, so the menu opens at the host's place, not the pointer's.
TEST(StatusNotifierTray, TheMenuAHostAsksForOpensWhereTheHostSays) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    PanelItem panel;
    const QString registered = panel.registered();
    ASSERT_FALSE(registered.isEmpty()) << "the item never registered with the panel";

    QCursor::setPos(40, 700);
    QDBusInterface itemCalls(registered, QStringLiteral("/StatusNotifierItem"),
                             QStringLiteral("org.kde.StatusNotifierItem"));
    for (const QString& method : {QStringLiteral("Activate"), QStringLiteral("ContextMenu")}) {
        SCOPED_TRACE(method.toStdString());
        const QDBusMessage reply = itemCalls.call(method, 600, 30);
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        QMenu* shown = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (shown = test::openStatusMenu()) != nullptr; }, 20'000));
        EXPECT_EQ(shown->pos(), QPoint(600, 30));
        shown->close();
        ASSERT_TRUE(QTest::qWaitFor([] { return test::openStatusMenu() == nullptr; }, 20'000));
    }
}

// Headless sway 1.7 with waybar's bar (30 high at the top), as an ordinary user (sway will not run as root: `dev`, or
// without one `nobody`); its IPC socket is what the program asks sway through.
class SwayWithBar {
public:
    // Why sway cannot run here, or nothing once it runs with its bar.
    QString start() {
        if (QStandardPaths::findExecutable(QStringLiteral("sway")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("waybar")).isEmpty())
            return QStringLiteral("sway or waybar is not installed (scripts/install-deps installs them)");
        QStringList command;
        if (getuid() == 0) {
            const passwd* user = getpwnam("dev");
            if (user == nullptr) user = getpwnam("nobody");
            if (user == nullptr || chown(qPrintable(runtime_.path()), user->pw_uid, user->pw_gid) != 0)
                return QStringLiteral("sway refuses to run as root and no ordinary user can have its folder");
            command = {QStringLiteral("runuser"), QStringLiteral("-u"), QString::fromLocal8Bit(user->pw_name),
                       QStringLiteral("--")};
        }
        const QString bar = runtime_.filePath(QStringLiteral("waybar.json"));
        const QString config = runtime_.filePath(QStringLiteral("config"));
        if (!write(bar, R"({"height": 30, "modules-left": ["sway/workspaces"]})") ||
            !write(config, QStringLiteral("output HEADLESS-1 resolution 1280x800\nxwayland disable\n"
                                          "exec env DBUS_SESSION_BUS_ADDRESS=disabled: NO_AT_BRIDGE=1 waybar -c %1\n")
                               .arg(bar)))
            return QStringLiteral("no room for sway's configuration");
        command << QStringLiteral("env") << QStringLiteral("-i") << QStringLiteral("PATH=/usr/bin:/bin")
                << QStringLiteral("HOME=") + runtime_.path() << QStringLiteral("XDG_RUNTIME_DIR=") + runtime_.path()
                << QStringLiteral("WLR_BACKENDS=headless") << QStringLiteral("WLR_RENDERER=pixman")
                << QStringLiteral("WLR_LIBINPUT_NO_DEVICES=1") << QStringLiteral("sway") << QStringLiteral("-c")
                << config;
        sway_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sway_.start(command.takeFirst(), command);
        if (!QTest::qWaitFor([&] { return !socket().isEmpty() || sway_.state() == QProcess::NotRunning; }, 20'000) ||
            socket().isEmpty())
            return QStringLiteral("sway ended or gave no IPC socket");
        return {};
    }
    ~SwayWithBar() {
        sway_.terminate();
        if (!sway_.waitForFinished(20'000)) sway_.kill();
        sway_.waitForFinished();
    }

    QString socket() const {
        const QStringList found = QDir(runtime_.path()).entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
        return found.isEmpty() ? QString() : runtime_.filePath(found.first());
    }

private:
    static bool write(const QString& path, const QString& text) {
        QFile file(path);
        const bool written = file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0;
        file.close();
        return written && file.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }

    QTemporaryDir runtime_;
    QProcess sway_;
};

// Under sway a click on the item in waybar's bar (y 15 of its 30) opens the menu below the bar's edge, as the bar's own
// menus open, learnt from sway, which tells X11 programs of no bar; a place inside the work area stays as it is.
TEST(StatusNotifierTray, UnderSwaysBarTheMenuOpensBelowTheBarsEdge) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    SwayWithBar sway;
    const QString refusal = sway.start();
    if (!refusal.isEmpty()) GTEST_SKIP() << refusal.toStdString();
    qputenv("SWAYSOCK", sway.socket().toLocal8Bit());
    const auto unset = qScopeGuard([] { qunsetenv("SWAYSOCK"); });
    ASSERT_TRUE(QTest::qWaitFor([] { return workAreaAt(QPoint(600, 15)).top() == 30; }, 60'000))
        << "sway never kept room for the bar";
    PanelItem panel;
    const QString registered = panel.registered();
    ASSERT_FALSE(registered.isEmpty()) << "the item never registered with the panel";
    QDBusInterface itemCalls(registered, QStringLiteral("/StatusNotifierItem"),
                             QStringLiteral("org.kde.StatusNotifierItem"));
    for (const auto& [asked, opened] :
         {std::pair{QPoint(600, 15), QPoint(600, 30)}, {QPoint(600, 400), QPoint(600, 400)}}) {
        const QDBusMessage reply = itemCalls.call(QStringLiteral("Activate"), asked.x(), asked.y());
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        QMenu* shown = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (shown = test::openStatusMenu()) != nullptr; }, 20'000));
        EXPECT_EQ(shown->pos(), opened);
        shown->close();
        ASSERT_TRUE(QTest::qWaitFor([] { return test::openStatusMenu() == nullptr; }, 20'000));
    }
}

// A bar at the bottom or at a side: the menu opens beside its edge, whole on the work area's side.
TEST(StatusNotifierTray, TheMenuOpensClearOfABarAtAnyEdge) {
    const QRect workArea(40, 30, 1200, 740);
    const QSize menu(200, 100);
    EXPECT_EQ(menuPlaceClearOfPanels({600, 15}, menu, workArea), QPoint(600, 30));
    EXPECT_EQ(menuPlaceClearOfPanels({600, 785}, menu, workArea), QPoint(600, 670));
    EXPECT_EQ(menuPlaceClearOfPanels({20, 300}, menu, workArea), QPoint(40, 300));
    EXPECT_EQ(menuPlaceClearOfPanels({1260, 300}, menu, workArea), QPoint(1040, 300));
    EXPECT_EQ(menuPlaceClearOfPanels({600, 300}, menu, workArea), QPoint(600, 300));
}

}  // namespace
}  // namespace tavlo::app
