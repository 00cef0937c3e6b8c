#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "drawer/DrawerNeighbours.h"
#include "drawer/DrawerSurface.h"
#include "drawer/SettingsPage.h"
#include "launcher/Store.h"

class QWidget;

namespace tavlo::core {
class Preferences;
}
namespace tavlo::onboarding {
class MokuOnboardingGate;
}
namespace tavlo::platform {
class GlobalHotKey;
}

namespace tavlo::drawer {

struct DrawerServices {
    core::Preferences& preferences;
    onboarding::MokuOnboardingGate& gate;
    DrawerVoice& voice;
    DrawerIsland& island;
    ScreenAura& aura;
    ReadyServices& ready;
    DrawerWatches& watches;
    platform::GlobalHotKey& hotKey;
    // Builds the local command handler over the controller and the store.
    std::function<LocalCommandHandler(QPointer<class DrawerController>, QPointer<launcher::Store>)> localCommands;
};

// Starts the services that become ready once first-run setup is complete,
// owns the global hot key, dismisses transient voice and screen feedback on
// clicks and Escape, and sends show requests to the island. Main thread only.
class DrawerController : public QObject {
    Q_OBJECT
    Q_PROPERTY(
        bool auxiliaryPresented READ auxiliaryPresented WRITE setAuxiliaryPresented NOTIFY auxiliaryPresentedChanged)
    Q_PROPERTY(bool capabilitiesPresented READ capabilitiesPresented WRITE setCapabilitiesPresented NOTIFY
                   capabilitiesPresentedChanged)
    Q_PROPERTY(bool shortcutError READ shortcutError NOTIFY shortcutErrorChanged)

public:
    explicit DrawerController(DrawerServices services, QObject* parent = nullptr);

    // Acts once in a run, and only while onboarding is complete.
    void start(launcher::Store& store, std::function<void()> openSettings);
    bool started() const { return started_; }
    launcher::Store* store() const { return store_; }

    // Ends a voice session, a loose recording, the reply bubble and the screen glow.
    void hide();
    void navigate(const ZiboSurface& surface);
    void showPocket() { navigate(ZiboSurface::pocket()); }
    void showNotifications() { navigate(ZiboSurface::notifications()); }
    void showMeeting() { navigate(ZiboSurface::ofTool(DrawerTool::meeting)); }

    // Opens the settings window on `page`, at the section of that object name (at the page's top when empty).
    void openSettings(SettingsPage page, const QString& section = QString());
    // Read and cleared by the settings window.
    std::optional<SettingsPage> requestedSettingsPage() const { return requestedSettingsPage_; }
    const QString& requestedSettingsSection() const { return requestedSettingsSection_; }
    void clearRequestedSettingsPage();
    // Shrinks the window to the island's screen when needed and centres it there.
    void positionSettingsWindow(QWidget* window) const;

    void bringZiboToFront();
    void suspendForOnboarding();
    void resumeAfterOnboarding();

    // Applies the stored hot-key choice; a choice already applied is left alone.
    void registerShortcut();
    // Opens or closes the vude's day popover once started; opened by the hot key, it takes the keyboard.
    void toggle(island::DayPopoverKeys keys);

    // The combination applied last, or -1.
    int registeredChoice() const { return registeredChoice_; }
    bool shortcutError() const { return shortcutError_; }
    // The error's cause is that no X display answers, not another program holding the keys.
    bool shortcutNeedsDisplay() const { return shortcutNeedsDisplay_; }
    bool auxiliaryPresented() const { return auxiliaryPresented_; }
    void setAuxiliaryPresented(bool presented);
    bool capabilitiesPresented() const { return capabilitiesPresented_; }
    void setCapabilitiesPresented(bool presented);

signals:
    void requestedSettingsPageChanged();
    void auxiliaryPresentedChanged(bool presented);
    void capabilitiesPresentedChanged(bool presented);
    void shortcutErrorChanged(bool error);

private:
    // The rules applied to a press or key; true when the event is to be swallowed.
    bool apply(InputEvent event);
    void releaseHotKey();
    void setShortcutError(bool error, bool needsDisplay);

    DrawerServices services_;
    std::optional<SettingsPage> requestedSettingsPage_;
    QString requestedSettingsSection_;
    bool auxiliaryPresented_ = false;
    bool capabilitiesPresented_ = false;
    bool shortcutError_ = false;
    bool shortcutNeedsDisplay_ = false;
    bool started_ = false;
    QPointer<launcher::Store> store_;
    std::function<void()> settings_;
    bool hotKeyHeld_ = false;
    int registeredChoice_ = -1;
};

}  // namespace tavlo::drawer
