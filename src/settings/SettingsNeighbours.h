#pragma once

#include <QObject>
#include <QPixmap>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/Workspace.h"
#include "settings/SettingsPageCatalogue.h"

class QWidget;

namespace tavlo::core {
class Preferences;
}
namespace tavlo::vude {
class VudeVisibility;
class ZiboVudeAppearance;
}  // namespace tavlo::vude

namespace tavlo::settings {

class SettingsView;

// The drawer controller's requests to the settings window and the surfaces
// its pages open.
class SettingsRequests : public QObject {
    Q_OBJECT
public:
    virtual std::optional<SettingsPage> requestedPage() const = 0;
    // The object name of the section of the requested page to show; empty for the page's top.
    virtual QString requestedSection() const = 0;
    virtual void clearRequestedPage() = 0;
    virtual bool capabilitiesPresented() const = 0;
    virtual void clearCapabilitiesPresented() = 0;
    virtual void showMeeting() = 0;
    virtual void showNotifications() = 0;

signals:
    void requestedPageChanged();
    void capabilitiesPresentedChanged();
};

// The account and its memories as the window shows them.
class SettingsAccount : public QObject {
    Q_OBJECT
public:
    virtual bool signedIn() const = 0;
    virtual QString name() const = 0;
    virtual QString freeUsageLabel() const = 0;
    virtual void restore() = 0;
    virtual void logout() = 0;
    // Empties the memories store.
    virtual void resetMemories() = 0;
    // Loads the memories unless they are loaded or loading.
    virtual void refreshMemories() = 0;

signals:
    void changed();
};

// The drawer store as the drawer page shows it.
class SettingsDrawers : public QObject {
    Q_OBJECT
public:
    virtual int drawerCount() const = 0;
    virtual int itemCount() const = 0;
    virtual bool canUndoFileMove() const = 0;
    virtual void undoFileMove() = 0;
    // Copies the launcher's shortcuts into the drawers, each once.
    virtual void importShortcuts() = 0;

signals:
    void changed();
};

struct Browser {
    QString id;  // the desktop-file id that is stored
    QString name;
};

// What the pages ask of the desktop and of the other subsystems.
struct SettingsDesktop {
    // The connected screens' names, in the system's order, as the island stores them.
    std::function<QStringList()> screenNames;
    std::function<QList<Browser>()> browsers;
    // Hides the application's active window, when it has one.
    std::function<void()> orderOutKeyWindow;
    // Opens the folder in the file manager; `answer` hears how that ended, seconds later when the opener ends with an
    // error after its start, and is dropped once `context` is destroyed.
    std::function<void(const QString& path, QObject* context, std::function<void(platform::Workspace::Opening)> answer)>
        openFolder;
    // The vude shows its drawer editor window.
    std::function<void()> presentDrawerEditor;
    // The vude lays itself out again after its position was reset.
    std::function<void()> layOutVude;
    // False when the sound could not be played at all.
    std::function<bool()> playNotificationSound;
    std::function<void()> refreshWeather;
    // Asks for the weather at the position; `answer` then gets what to tell the user when no weather came of it,
    // or an empty text.
    std::function<void(std::function<void(const QString& failure)> answer)> useLocation;
    QString version;
    QPixmap brandIcon;
    QPixmap character;
};

// A view another subsystem owns, placed on a page; an empty factory leaves
// its place empty.
using PlacedView = std::function<QWidget*(SettingsView& view, QWidget* parent)>;

struct PlacedViews {
    PlacedView voice;
    PlacedView appNotifications;
    PlacedView notificationInbox;
    PlacedView calendarCard;
    PlacedView remindersCard;
    PlacedView systemNotifications;
    PlacedView morningSummary;
    PlacedView wakeNotifications;
    PlacedView vudeApplications;
    // The second part of the settings: its pages and the chat page's account views.
    PlacedView accountPage;
    PlacedView privacyPage;
    PlacedView generalPage;
    PlacedView tone;
    PlacedView assistantAbilities;
    PlacedView memorySummary;
    PlacedView memoryManager;
    PlacedView alertPermission;
};

struct SettingsServices {
    core::Preferences& preferences;
    vude::ZiboVudeAppearance& appearance;
    vude::VudeVisibility& vude;
    SettingsRequests& requests;
    SettingsAccount& account;
    SettingsDrawers& drawers;
    SettingsDesktop desktop;
    PlacedViews views;
};

}  // namespace tavlo::settings
