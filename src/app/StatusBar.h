#pragma once

#include <QIcon>
#include <QString>
#include <memory>

class QMenu;

namespace tavlo::app {

// One item in the desktop's status area. Destroying it removes it.
class StatusItem {
public:
    virtual ~StatusItem() = default;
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
    std::unique_ptr<StatusItem> addItem(const QIcon& icon, const QString& toolTip,
                                        std::unique_ptr<QMenu> menu) override;
};

}  // namespace tavlo::app
