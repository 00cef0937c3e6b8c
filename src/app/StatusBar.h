#pragma once

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <QWindow>
#include <functional>
#include <memory>

#include "app/SquareTraySlot.h"

class QMenu;

namespace tavlo::core {
class Scheduler;
}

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
};

// The desktop's status area (the system tray).
class StatusBar {
public:
    virtual ~StatusBar() = default;
    // Adds an item with a square icon, a tool tip and a menu; the item owns the menu.
    virtual std::unique_ptr<StatusItem> addItem(const QIcon& icon, const QString& toolTip,
                                                std::unique_ptr<QMenu> menu) = 0;
};

// A tray icon asked of the tray. Hiding it when destroyed takes it out again.
class ShownTrayIcon {
public:
    ShownTrayIcon(const QIcon& icon, const QString& toolTip);
    ~ShownTrayIcon();
    ShownTrayIcon(const ShownTrayIcon&) = delete;
    ShownTrayIcon& operator=(const ShownTrayIcon&) = delete;

    QSystemTrayIcon& icon() { return icon_; }
    // Its window in an embedding (XEmbed) tray; none for a tray over D-Bus, or with no tray yet.
    QWindow* window() const { return window_; }
    void present(const QIcon& icon, const QString& toolTip);

private:
    // Before the icon: its window is sized from its first show.
    SquareTraySlot squareSlot_;
    QSystemTrayIcon icon_;
    QPointer<QWindow> window_;
};

// The system tray through QSystemTrayIcon (StatusNotifierItem or XEmbed). An icon already shown, `early`, is taken
// over by the first item instead of asking the tray for another.
class TrayStatusBar : public StatusBar {
public:
    explicit TrayStatusBar(core::Scheduler& scheduler, std::unique_ptr<ShownTrayIcon> early = nullptr);
    ~TrayStatusBar() override;
    std::unique_ptr<StatusItem> addItem(const QIcon& icon, const QString& toolTip,
                                        std::unique_ptr<QMenu> menu) override;

private:
    core::Scheduler& scheduler_;
    std::unique_ptr<ShownTrayIcon> early_;
};

}  // namespace tavlo::app
