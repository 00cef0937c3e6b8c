#pragma once

#include <QIcon>
#include <QString>
#include <functional>
#include <memory>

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

// The system tray through QSystemTrayIcon (StatusNotifierItem or XEmbed).
class TrayStatusBar : public StatusBar {
public:
    explicit TrayStatusBar(core::Scheduler& scheduler) : scheduler_(scheduler) {}
    std::unique_ptr<StatusItem> addItem(const QIcon& icon, const QString& toolTip,
                                        std::unique_ptr<QMenu> menu) override;

private:
    core::Scheduler& scheduler_;
};

}  // namespace tavlo::app
