#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/ShellServices.h"

namespace tavlo::launcher {
class Store;
}

namespace tavlo::app {

class AppDelegate;

// The application object: owns the launcher store and the one settings
// window, and hands out the closures that open settings and start the drawer.
class TavloApp {
public:
    // Building the application installs the closures, as a scene build does.
    // The store is made on its first use: loading its items, and on a first
    // start writing them to the disk, waits until the ready services start,
    // after the tray icon is drawn.
    TavloApp(ShellServices& services, AppDelegate& delegate,
             std::function<std::unique_ptr<launcher::Store>()> makeStore);
    ~TavloApp();

    launcher::Store& store();
    QWidget* settingsWindow() const { return settingsWindow_; }

    void configureDrawer();
    // Opens, fronts and places the settings window, creating it on first use.
    void openSettings();
    // The vude strip's toggle: closes a visible settings window, else opens it.
    void toggleSettings();

private:
    void createSettingsWindow();

    ShellServices& services_;
    AppDelegate& delegate_;
    std::function<std::unique_ptr<launcher::Store>()> makeStore_;
    std::unique_ptr<launcher::Store> store_;
    QPointer<QWidget> settingsWindow_;
};

}  // namespace tavlo::app
