#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QUrl>
#include <functional>
#include <optional>

class QWidget;

namespace tavlo::core {
class Clock;
class Preferences;
class Scheduler;
}  // namespace tavlo::core

namespace tavlo::server {
class MokuAccount;
}

namespace tavlo::launcher {
class ApplicationCatalog;
}

namespace tavlo::settings {
class AssistantSettings;
}

namespace tavlo::agenda {
class AgendaCapability;
}

namespace tavlo::capabilities {
class BatteryCapability;
class NetworkCapability;
class WakeCapability;
}  // namespace tavlo::capabilities

namespace tavlo::onboarding::welcome {

// What the welcome window needs of the program around it, as one small
// interface the shell serves and tests fake.
class WelcomeNeighbours : public QObject {
    Q_OBJECT
public:
    // The deployment switch that adds the capture test to the introduction page.
    virtual bool notificationTestsEnabled() const = 0;
    // The notification-capture test card, for the test sheet.
    virtual QWidget* makeNotificationTestCard(QWidget* parent) = 0;
    // Whether notification content may be read: the capture's trust check.
    virtual bool accessibilityTrusted() const = 0;
    // Asks for that trust and opens the desktop's settings where it is granted.
    virtual void requestAccessibility() = 0;
    // The file chooser for one file or one folder; `done` gets none when cancelled.
    virtual void chooseFileOrFolder(std::function<void(QList<QUrl>)> done) = 0;
    // Shows the ready experience's drawer and brings the application forward.
    virtual void bringZiboToFront() = 0;
    // The icon of the application a desktop entry starts; null when none fits.
    virtual QIcon applicationIcon(const QString& desktopEntryPath) = 0;

signals:
    // The application became the active one again.
    void activated();
};

// Makes the calendar's or the reminders' capability, which opens the
// desktop's calendar store: asked only once the user chooses it.
using AgendaOpener = std::function<agenda::AgendaCapability&()>;

// The live switches of the notifications step: they act at once.
struct WelcomeCapabilities {
    AgendaOpener calendar;
    AgendaOpener reminders;
    capabilities::BatteryCapability& battery;
    capabilities::NetworkCapability& network;
    capabilities::WakeCapability& wake;
};

// The services the welcome window reads and edits.
struct WelcomeServices {
    server::MokuAccount& account;
    core::Clock& clock;
    core::Scheduler& scheduler;
    core::Preferences& preferences;
    WelcomeNeighbours& neighbours;
    // The installed applications the drawer step offers.
    launcher::ApplicationCatalog& catalog;
    // The assistant's permission switches, as the settings window shows them.
    settings::AssistantSettings& assistant;
    WelcomeCapabilities capabilities;
};

// The transient state the pages share; it lives as long as the view.
class WelcomeState : public QObject {
    Q_OBJECT
public:
    QString appSearch;
    // The notification source waiting for the reading permission.
    std::optional<QString> pendingNotificationID;
    bool notificationPermissionGranted = false;

    void announce() { emit changed(); }

signals:
    void changed();
    // A page asks for the capture test sheet or the permission alert.
    void notificationTestRequested();
    void notificationPermissionRequested();
};

}  // namespace tavlo::onboarding::welcome

namespace tavlo::onboarding::welcome {

// What every page is built with.
struct WelcomeContext {
    WelcomeServices services;
    WelcomeState& state;
    // Hides the welcome window; the ready page uses it.
    std::function<void()> close;
};

}  // namespace tavlo::onboarding::welcome
