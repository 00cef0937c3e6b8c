#pragma once

#include <QRect>
#include <QString>
#include <functional>
#include <optional>

#include "drawer/InputRules.h"
#include "island/DayPopoverKeys.h"
#include "island/MokuIslandTab.h"

class QWindow;

namespace tavlo::launcher {
class Store;
}
namespace tavlo::voice {
struct MokuVoiceCommand;
}

namespace tavlo::drawer {

// Runs one local command and answers through the reply function exactly once.
using LocalCommandHandler =
    std::function<void(const voice::MokuVoiceCommand& command, std::function<void(QString)> reply)>;

// The voice and chat hub as the drawer controller uses it.
class DrawerVoice {
public:
    virtual ~DrawerVoice() = default;
    virtual bool sessionActive() const = 0;
    // Cancels the running request, recording or voice session.
    virtual void cancel() = 0;
    // Cancels a recording that listens outside a session and is not held down.
    virtual void endWindowRecording() = 0;
    // Clears the reply bubble unless the hub is busy.
    virtual void dismissReplyBubble() = 0;
    // The one handler the hub (and everything that hands it requests) runs local commands with.
    virtual void installLocalCommands(LocalCommandHandler handler) = 0;
};

// The notch island as the drawer controller uses it.
class DrawerIsland {
public:
    virtual ~DrawerIsland() = default;
    virtual void setOpenSettings(std::function<void()> openSettings) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void open(island::MokuIslandTab tab) = 0;
    // Opens or closes the vude's day popover.
    virtual void toggle(island::DayPopoverKeys keys) = 0;
    virtual bool owns(const QWindow* window) const = 0;
    // The room for tavlo's windows on the screen the island uses (beside the strip); nothing without a screen.
    virtual std::optional<QRect> targetArea() const = 0;
};

// The glow around what the assistant looks at.
class ScreenAura {
public:
    virtual ~ScreenAura() = default;
    virtual void end() = 0;
};

// The services that start once the program is ready, and the program itself.
class ReadyServices {
public:
    virtual ~ReadyServices() = default;
    // Brings the launcher's entries into the drawers, each once.
    virtual void importShortcuts(launcher::Store& store) = 0;
    virtual void startNotificationMonitor() = 0;
    virtual void refreshCatalogue() = 0;
    virtual void startMorningSummary() = 0;
    virtual void activateApplication() = 0;
};

// What the controller watches for the life of the process.
class DrawerWatches {
public:
    virtual ~DrawerWatches() = default;
    // Left and right presses anywhere on the desktop.
    virtual void watchGlobalPresses(std::function<void(const InputEvent&)> handler) = 0;
    // Presses and key presses delivered to this program; the handler says whether to swallow one.
    virtual void watchLocalEvents(std::function<bool(const InputEvent&)> handler) = 0;
    // Screens added, removed or resized.
    virtual void watchScreens(std::function<void()> handler) = 0;
    // Any preference written.
    virtual void watchPreferences(std::function<void()> handler) = 0;
};

}  // namespace tavlo::drawer
