#include "drawer/DrawerController.h"

#include <QWidget>

#include "drawer/DrawerShortcut.h"
#include "onboarding/MokuOnboardingGate.h"
#include "platform/GlobalHotKey.h"
#include "ui/WindowFit.h"

namespace tavlo::drawer {

DrawerController::DrawerController(DrawerServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {}

void DrawerController::start(launcher::Store& store, std::function<void()> openSettings) {
    if (!services_.gate.isComplete() || started_) return;
    started_ = true;
    store_ = &store;
    services_.ready.importShortcuts(store);
    settings_ = std::move(openSettings);
    services_.voice.installLocalCommands(services_.localCommands(this, store_));
    services_.ready.startNotificationMonitor();
    QPointer<DrawerController> self(this);
    services_.island.setOpenSettings([self] {
        if (!self) return;
        self->hide();
        if (self->settings_) self->settings_();
    });
    services_.island.show();
    services_.ready.refreshCatalogue();
    services_.ready.startMorningSummary();
    services_.watches.watchGlobalPresses([self](const InputEvent& event) {
        if (self) self->apply(event);
    });
    services_.watches.watchLocalEvents([self](const InputEvent& event) { return self && self->apply(event); });
    services_.watches.watchScreens([self] {
        if (self) self->hide();
    });
    services_.watches.watchPreferences([self] {
        if (self) self->registerShortcut();
    });
    services_.hotKey.setHandler([self] {
        if (self) self->toggle(island::DayPopoverKeys::taken);
    });
    registerShortcut();
}

bool DrawerController::apply(InputEvent event) {
    if (event.window != nullptr) event.islandPanel = services_.island.owns(event.window);
    const InputDecision decision =
        decide(event, {.sessionActive = services_.voice.sessionActive(), .auxiliaryPresented = auxiliaryPresented_});
    if (decision.cancelSession) services_.voice.cancel();
    if (decision.hide) hide();
    return decision.swallow;
}

void DrawerController::hide() {
    if (services_.voice.sessionActive()) services_.voice.cancel();
    services_.voice.endWindowRecording();
    services_.voice.dismissReplyBubble();
    services_.aura.end();
}

void DrawerController::navigate(const ZiboSurface& surface) {
    if (!services_.gate.isComplete()) return;
    const auto tab = surface.islandTab();
    if (!tab) return;
    hide();
    services_.island.open(*tab);
}

void DrawerController::openSettings(SettingsPage page, const QString& section) {
    requestedSettingsPage_ = page;
    requestedSettingsSection_ = section;
    emit requestedSettingsPageChanged();
    hide();
    if (settings_) settings_();
}

void DrawerController::clearRequestedSettingsPage() {
    if (!requestedSettingsPage_) return;
    requestedSettingsPage_.reset();
    requestedSettingsSection_.clear();
    emit requestedSettingsPageChanged();
}

void DrawerController::positionSettingsWindow(QWidget* window) const {
    const auto area = services_.island.targetArea();
    if (!area || window == nullptr) return;
    ui::fitOnScreen(*window, *area, ui::WindowPlace::centred);
}

void DrawerController::bringZiboToFront() {
    if (!services_.gate.isComplete()) return;
    resumeAfterOnboarding();
    services_.ready.activateApplication();
    // Asked for by the user (the welcome's last page, a second start): the keyboard goes with the popover.
    toggle(island::DayPopoverKeys::kept);
}

void DrawerController::suspendForOnboarding() {
    services_.voice.cancel();
    hide();
    services_.island.hide();
    releaseHotKey();
    registeredChoice_ = -1;
}

void DrawerController::resumeAfterOnboarding() {
    if (!services_.gate.isComplete()) return;
    if (started_) services_.island.show();
    registerShortcut();
}

void DrawerController::registerShortcut() {
    if (!services_.gate.isComplete()) {
        releaseHotKey();
        registeredChoice_ = -1;
        return;
    }
    const int choice = shortcut::storedChoice(services_.preferences);
    if (choice == registeredChoice_) return;
    registeredChoice_ = choice;
    releaseHotKey();
    const auto combination = shortcut::combination(choice);
    if (!combination) {
        setShortcutError(false, false);
        return;
    }
    hotKeyHeld_ = services_.hotKey.grab(*combination);
    setShortcutError(!hotKeyHeld_, !hotKeyHeld_ && !services_.hotKey.displayReachable());
}

void DrawerController::toggle(island::DayPopoverKeys keys) {
    if (started_) services_.island.toggle(keys);
}

void DrawerController::releaseHotKey() {
    if (!hotKeyHeld_) return;
    services_.hotKey.release();
    hotKeyHeld_ = false;
}

void DrawerController::setShortcutError(bool error, bool needsDisplay) {
    if (shortcutError_ == error && shortcutNeedsDisplay_ == needsDisplay) return;
    shortcutError_ = error;
    shortcutNeedsDisplay_ = needsDisplay;
    emit shortcutErrorChanged(error);
}

void DrawerController::setAuxiliaryPresented(bool presented) {
    if (auxiliaryPresented_ == presented) return;
    auxiliaryPresented_ = presented;
    emit auxiliaryPresentedChanged(presented);
}

void DrawerController::setCapabilitiesPresented(bool presented) {
    if (capabilitiesPresented_ == presented) return;
    capabilitiesPresented_ = presented;
    emit capabilitiesPresentedChanged(presented);
}

}  // namespace tavlo::drawer
