#pragma once

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <QWindow>
#include <functional>
#include <memory>

#include "app/SquareTraySlot.h"
#include "core/PreferenceKey.h"

class QDBusServiceWatcher;
class QMenu;

namespace tavlo::core {
class Scheduler;
}

namespace tavlo::platform {
class DBusMenuExport;
class StatusNotifierItem;
}  // namespace tavlo::platform

namespace tavlo::app {

// One item in the desktop's status area. Destroying it removes it.
class StatusItem {
public:
    virtual ~StatusItem() = default;
    // Calls `shown` once the desktop has drawn the item, or on a later turn
    // where that cannot be told; never once the item is gone.
    virtual void whenShown(std::function<void()> shown) = 0;
    // Shows a short text beside the item, as the desktop shows a tray item's notices.
    virtual void showMessage(const QString& text) = 0;
    // Opens the item's menu at `at` (logical pixels), asked for elsewhere than at the item.
    virtual void openMenu(QPoint at) = 0;
};

// The desktop's status area (the system tray).
class StatusBar {
public:
    virtual ~StatusBar() = default;
    // Adds an item with a square icon, a tool tip and a menu; the item owns the menu.
    virtual std::unique_ptr<StatusItem> addItem(const QIcon& icon, const QString& toolTip,
                                                std::unique_ptr<QMenu> menu) = 0;
};

// A tray icon asked of the tray. Hiding it when destroyed takes it out again. A panel that hosts StatusNotifierItems
// (its watcher on the session bus) gets the item over D-Bus; otherwise an embedding (XEmbed) tray gets Qt's icon, and
// when such a panel appears later (a login where tavlo starts before the panel, a tray extension switched on), the
// icon moves to it: Qt decides between the two once per process, at its first icon, so it is not asked again. The
// process shows one such icon: Qt's window for an embedded icon does not tell whose it is.
class ShownTrayIcon : public QObject {
    Q_OBJECT
public:
    ShownTrayIcon(const QIcon& icon, const QString& toolTip);
    ~ShownTrayIcon() override;
    ShownTrayIcon(const ShownTrayIcon&) = delete;
    ShownTrayIcon& operator=(const ShownTrayIcon&) = delete;

    // Its window in an embedding (XEmbed) tray; none for a panel over D-Bus, or with no tray yet. Qt makes the window
    // anew whenever a tray appears or takes the tray's place, so this is the newest one.
    QWindow* window() const { return window_; }
    // Whether the item is a panel's StatusNotifierItem now.
    bool overDBus() const { return notifier_ != nullptr; }
    // Whether some tray shows the item: a panel over D-Bus, or an embedding tray on the display.
    bool inATray() const;
    void present(const QIcon& icon, const QString& toolTip);
    // The menu the item opens, kept by its caller; a panel over D-Bus draws it from its commands.
    void setMenu(QMenu* menu);
    void showMessage(const QString& title, const QString& text);

signals:
    // The user asked the item for its menu where the tray does not open it by itself (a left click on an embedded
    // icon, a panel's Activate or ContextMenu). `at` is where to open it, in logical pixels: beside the panel's icon
    // where the panel says where that is, else the pointer.
    void menuRequested(QPoint at);
    // The item moved to a panel over D-Bus, or such a panel took it again after starting anew.
    void registeredOverDBus();
    // Qt gave the icon a new window in an embedding tray: window() is the new one.
    void windowChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showEmbedded();
    void stopFollowingWindows();
    void moveToStatusNotifier();
    // Gives the buttons of the notice shown beside the embedded icon their names.
    void nameBalloonButtons();

    // Before the icon: its window is sized from its first show.
    SquareTraySlot squareSlot_;
    QIcon icon_;
    QString toolTip_;
    QPointer<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> embedded_;
    QPointer<QWindow> window_;
    std::unique_ptr<platform::DBusMenuExport> menuExport_;
    std::unique_ptr<platform::StatusNotifierItem> notifier_;
    std::unique_ptr<QDBusServiceWatcher> panelWatch_;
};

// The system tray: a StatusNotifierItem panel, or an embedding (XEmbed) tray through QSystemTrayIcon. An icon already
// shown, `early`, is taken over by the first item instead of asking the tray for another. A desktop with neither
// (GNOME without a tray extension) shows the item nowhere: the user is told once, as a notification, where the menu
// is instead, and `preferences` keeps that it was told.
class TrayStatusBar : public StatusBar {
public:
    TrayStatusBar(core::Scheduler& scheduler, core::Preferences& preferences,
                  std::unique_ptr<ShownTrayIcon> early = nullptr);
    // Set once the user was told that no tray shows the item, and where the menu is instead.
    static inline const core::PreferenceKey<bool> toldMenuWithoutTray{QStringLiteral("ziboToldMenuWithoutTray"), false};
    ~TrayStatusBar() override;
    std::unique_ptr<StatusItem> addItem(const QIcon& icon, const QString& toolTip,
                                        std::unique_ptr<QMenu> menu) override;

private:
    void tellWhereTheMenuIs();

    core::Scheduler& scheduler_;
    core::Preferences& preferences_;
    std::unique_ptr<ShownTrayIcon> early_;
};

}  // namespace tavlo::app
