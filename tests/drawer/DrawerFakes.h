#pragma once

#include <QPointer>
#include <QRect>
#include <QStringList>

#include "core/NotificationBus.h"
#include "core/Preferences.h"
#include "drawer/DrawerController.h"
#include "onboarding/MokuOnboardingGate.h"
#include "platform/memory/MemoryGlobalHotKey.h"
#include "voice/MokuVoiceCommand.h"

namespace tavlo::drawer {

// Every neighbour of the controller writes what it was asked into one log,
// so a test can read the order of a whole sequence.
struct CallLog {
    QStringList calls;
    void add(const QString& call) { calls << call; }
    QStringList take() { return std::exchange(calls, {}); }
};

class RecordingVoice : public DrawerVoice {
public:
    explicit RecordingVoice(CallLog& log) : log_(log) {}
    bool sessionActive() const override { return session; }
    void cancel() override {
        log_.add(QStringLiteral("voice.cancel"));
        session = false;
    }
    void endWindowRecording() override { log_.add(QStringLiteral("voice.endWindowRecording")); }
    void dismissReplyBubble() override { log_.add(QStringLiteral("voice.dismissReplyBubble")); }
    void installLocalCommands(LocalCommandHandler installed) override {
        log_.add(QStringLiteral("voice.installLocalCommands"));
        handler = std::move(installed);
    }

    bool session = false;
    LocalCommandHandler handler;

private:
    CallLog& log_;
};

class RecordingIsland : public DrawerIsland {
public:
    explicit RecordingIsland(CallLog& log) : log_(log) {}
    void setOpenSettings(std::function<void()> opener) override {
        log_.add(QStringLiteral("island.setOpenSettings"));
        openSettings = std::move(opener);
    }
    void show() override { log_.add(QStringLiteral("island.show")); }
    void hide() override { log_.add(QStringLiteral("island.hide")); }
    void open(island::MokuIslandTab tab) override {
        log_.add(QStringLiteral("island.open:") + island::tabs::rawValue(tab));
    }
    void toggle(island::DayPopoverKeys keys) override {
        log_.add(keys == island::DayPopoverKeys::taken  ? QStringLiteral("island.toggle:keys")
                 : keys == island::DayPopoverKeys::kept ? QStringLiteral("island.toggle:kept")
                                                        : QStringLiteral("island.toggle"));
    }
    bool owns(const QWindow* window) const override { return window != nullptr && window == panel; }
    std::optional<QRect> targetArea() const override { return area; }

    std::function<void()> openSettings;
    const QWindow* panel = nullptr;
    std::optional<QRect> area;

private:
    CallLog& log_;
};

class RecordingAura : public ScreenAura {
public:
    explicit RecordingAura(CallLog& log) : log_(log) {}
    void end() override { log_.add(QStringLiteral("aura.end")); }

private:
    CallLog& log_;
};

class RecordingReadyServices : public ReadyServices {
public:
    explicit RecordingReadyServices(CallLog& log) : log_(log) {}
    void importShortcuts(launcher::Store&) override { log_.add(QStringLiteral("pocket.importShortcuts")); }
    void startNotificationMonitor() override { log_.add(QStringLiteral("notifications.createMonitor")); }
    void refreshCatalogue() override { log_.add(QStringLiteral("catalogue.refresh")); }
    void startMorningSummary() override { log_.add(QStringLiteral("morningSummary.start")); }
    void activateApplication() override { log_.add(QStringLiteral("application.activate")); }

private:
    CallLog& log_;
};

// Keeps the handlers so that a test can play the desktop's events.
class RecordingWatches : public DrawerWatches {
public:
    explicit RecordingWatches(CallLog& log) : log_(log) {}
    void watchGlobalPresses(std::function<void(const InputEvent&)> handler) override {
        log_.add(QStringLiteral("watch.globalPresses"));
        globalPress = std::move(handler);
    }
    void watchLocalEvents(std::function<bool(const InputEvent&)> handler) override {
        log_.add(QStringLiteral("watch.localEvents"));
        localEvent = std::move(handler);
    }
    void watchScreens(std::function<void()> handler) override {
        log_.add(QStringLiteral("watch.screens"));
        screensChanged = std::move(handler);
    }
    void watchPreferences(std::function<void()> handler) override {
        log_.add(QStringLiteral("watch.preferences"));
        preferencesChanged = std::move(handler);
    }

    std::function<void(const InputEvent&)> globalPress;
    std::function<bool(const InputEvent&)> localEvent;
    std::function<void()> screensChanged;
    std::function<void()> preferencesChanged;

private:
    CallLog& log_;
};

class RecordingHotKey : public platform::MemoryGlobalHotKey {
public:
    explicit RecordingHotKey(CallLog& log) : log_(log) {}
    bool grab(platform::HotKeyCombination combination) override {
        log_.add(QStringLiteral("hotKey.grab:%1").arg(combination.modifiers));
        return MemoryGlobalHotKey::grab(combination);
    }
    void release() override {
        if (held()) log_.add(QStringLiteral("hotKey.release"));
        MemoryGlobalHotKey::release();
    }
    void setHandler(std::function<void()> handler) override {
        log_.add(QStringLiteral("hotKey.setHandler"));
        MemoryGlobalHotKey::setHandler(std::move(handler));
    }

private:
    CallLog& log_;
};

// A controller over recording neighbours, in-memory preferences and a gate over them.
struct ControllerFixture {
    CallLog log;
    std::unique_ptr<core::Preferences> defaults = core::Preferences::inMemory();
    core::NotificationBus bus;
    onboarding::MokuOnboardingGate gate{*defaults, bus};
    RecordingVoice voice{log};
    RecordingIsland island{log};
    RecordingAura aura{log};
    RecordingReadyServices ready{log};
    RecordingWatches watches{log};
    RecordingHotKey hotKey{log};
    int handlersBuilt = 0;
    DrawerController controller{
        DrawerServices{*defaults, gate, voice, island, aura, ready, watches, hotKey,
                       [this](QPointer<DrawerController>, QPointer<launcher::Store>) -> LocalCommandHandler {
                           ++handlersBuilt;
                           return [](const voice::MokuVoiceCommand&, std::function<void(QString)> reply) { reply({}); };
                       }}};
};

}  // namespace tavlo::drawer
