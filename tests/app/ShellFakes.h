#pragma once

#include <QMenu>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

#include "app/ApplicationControl.h"
#include "app/ShellServices.h"
#include "app/StatusBar.h"
#include "app/ports/CapabilityMonitors.h"
#include "app/ports/DrawerController.h"
#include "app/ports/MokuAccountSession.h"
#include "app/ports/MokuNotchIsland.h"
#include "app/ports/MokuUpdates.h"
#include "app/ports/MokuVoice.h"
#include "app/ports/MokuWelcomeController.h"
#include "app/ports/SettingsView.h"
#include "app/ports/ZiboVude.h"

namespace tavlo::app::test {

// One log that every fake writes to, so a test can read the order of calls
// across all services.
struct CallLog {
    QStringList calls;
    void add(const QString& call) { calls.append(call); }
    QStringList take() { return std::exchange(calls, {}); }
};

class RecordingStatusBar : public StatusBar {
public:
    explicit RecordingStatusBar(CallLog& log) : log_(log) {}

    class Item : public StatusItem {
    public:
        Item(RecordingStatusBar& bar, std::unique_ptr<QMenu> menu) : bar_(bar), menu(std::move(menu)) {
            ++bar_.live;
            bar_.mostAtOnce = std::max(bar_.mostAtOnce, bar_.live);
            bar_.current = this;
        }
        ~Item() override {
            --bar_.live;
            if (bar_.current == this) bar_.current = nullptr;
            bar_.log_.add(QStringLiteral("statusItem.remove"));
        }
        void whenShown(std::function<void()> shown) override {
            if (bar_.drawsAtOnce) return shown();
            this->shown = std::move(shown);
        }
        void showMessage(const QString& text) override { bar_.log_.add(QStringLiteral("statusItem.message:") + text); }
        void openMenu(QPoint at) override {
            bar_.log_.add(QStringLiteral("statusItem.openMenu:%1,%2").arg(at.x()).arg(at.y()));
        }
        RecordingStatusBar& bar_;
        std::unique_ptr<QMenu> menu;
        std::function<void()> shown;
    };

    std::unique_ptr<StatusItem> addItem(const QIcon& icon, const QString& toolTip,
                                        std::unique_ptr<QMenu> menu) override {
        log_.add(QStringLiteral("statusItem.add"));
        lastToolTip = toolTip;
        lastIconNull = icon.isNull();
        return std::make_unique<Item>(*this, std::move(menu));
    }

    QMenu* menu() const { return current ? current->menu.get() : nullptr; }
    QAction* action(const QString& text) const {
        for (QAction* action : menu()->actions()) {
            if (action->text() == text) return action;
        }
        return nullptr;
    }

    // The desktop draws the current item, which calls what waited for it.
    void draw() {
        if (current && current->shown) std::exchange(current->shown, {})();
    }

    // False: items wait for `draw`, as behind a tray host still embedding them.
    bool drawsAtOnce = true;
    int live = 0;
    int mostAtOnce = 0;
    Item* current = nullptr;
    QString lastToolTip;
    bool lastIconNull = true;

private:
    CallLog& log_;
};

class RecordingApplication : public ApplicationControl {
public:
    explicit RecordingApplication(CallLog& log) : log_(log) {}
    void setAppearance(ui::ColorScheme scheme) override {
        log_.add(scheme == ui::ColorScheme::dark ? QStringLiteral("app.appearance=dark")
                                                 : QStringLiteral("app.appearance=light"));
    }
    void activate() override { log_.add(QStringLiteral("app.activate")); }
    void terminate() override { log_.add(QStringLiteral("app.terminate")); }

private:
    CallLog& log_;
};

class RecordingUpdates : public ports::MokuUpdates {
public:
    explicit RecordingUpdates(CallLog& log) : log_(log) {}
    void start() override { log_.add(QStringLiteral("updates.start")); }
    bool shouldDefer() const override { return defer; }
    bool canCheck() const override { return checkable; }
    void check(std::function<void(const QString&)> answered) override {
        log_.add(QStringLiteral("updates.check"));
        checkAnswered = std::move(answered);
    }
    QString status() const override { return statusText; }

    bool defer = false;
    bool checkable = false;
    QString statusText;
    // Ends the last check with the updater's result.
    std::function<void(const QString&)> checkAnswered;

private:
    CallLog& log_;
};

class RecordingVude : public ports::ZiboVudeAppearance,
                      public ports::ZiboVudeLocal,
                      public ports::ZiboVudeWindowControls {
public:
    explicit RecordingVude(CallLog& log) : log_(log) {}
    std::optional<ui::ColorScheme> appearance() const override { return chosen; }
    void apply() override { log_.add(QStringLiteral("vude.apply")); }
    void positionSettings(QWidget*) override { log_.add(QStringLiteral("vude.positionSettings")); }
    void install(QWidget*) override { log_.add(QStringLiteral("vude.installControls")); }

    std::optional<ui::ColorScheme> chosen;

private:
    CallLog& log_;
};

class RecordingSettingsView : public ports::SettingsView {
public:
    explicit RecordingSettingsView(CallLog& log) : log_(log) {}
    QWidget* create(launcher::Store&, QWidget* parent) override {
        log_.add(QStringLiteral("settingsView.create"));
        return new QWidget(parent);
    }

private:
    CallLog& log_;
};

class RecordingWelcome : public ports::MokuWelcomeController {
public:
    explicit RecordingWelcome(CallLog& log) : log_(log) {}
    void show() override { log_.add(QStringLiteral("welcome.show")); }
    void close() override { log_.add(QStringLiteral("welcome.close")); }

private:
    CallLog& log_;
};

// Acts like the drawer controller in that only the first start of a run
// counts; `started` tells how often it really started.
class RecordingDrawer : public ports::DrawerController {
public:
    RecordingDrawer(CallLog& log, std::function<bool()> onboardingComplete)
        : log_(log), onboardingComplete_(std::move(onboardingComplete)) {}
    void start(launcher::Store&, std::function<void()> openSettings) override {
        log_.add(QStringLiteral("drawer.start"));
        if (!onboardingComplete_() || started > 0) return;
        ++started;
        settings = std::move(openSettings);
    }
    void suspendForOnboarding() override { log_.add(QStringLiteral("drawer.suspend")); }
    void resumeAfterOnboarding() override { log_.add(QStringLiteral("drawer.resume")); }
    void bringZiboToFront() override { log_.add(QStringLiteral("drawer.bringToFront")); }
    bool auxiliaryPresented() const override { return auxiliary; }
    void setAuxiliaryPresented(bool presented) override { auxiliary = presented; }
    void positionSettingsWindow(QWidget*) override { log_.add(QStringLiteral("drawer.positionSettings")); }

    int started = 0;
    std::function<void()> settings;
    bool auxiliary = false;

private:
    CallLog& log_;
    std::function<bool()> onboardingComplete_;
};

class RecordingCapabilities : public ports::CapabilityMonitors {
public:
    explicit RecordingCapabilities(CallLog& log) : log_(log) {}
    void agenda() override { log_.add(QStringLiteral("capability.agenda")); }
    void battery() override { log_.add(QStringLiteral("capability.battery")); }
    void network() override { log_.add(QStringLiteral("capability.network")); }
    void wake() override { log_.add(QStringLiteral("capability.wake")); }
    void appNotification() override { log_.add(QStringLiteral("capability.appNotification")); }

private:
    CallLog& log_;
};

class RecordingVoice : public ports::MokuVoice, public ports::ZiboAssistant {
public:
    explicit RecordingVoice(CallLog& log) : log_(log) {}
    void cancel() override { log_.add(QStringLiteral("voice.cancel")); }
    void welcomeAfterSetup(const QString& name) override { log_.add(QStringLiteral("voice.welcome:") + name); }
    void showLocalAction(const QString& text) override { log_.add(QStringLiteral("voice.show:") + text); }
    bool sessionActive() const override { return false; }
    void endWindowRecording() override { log_.add(QStringLiteral("voice.endWindowRecording")); }
    void dismissReplyBubble() override { log_.add(QStringLiteral("voice.dismissReplyBubble")); }
    void setLocalCommands(drawer::LocalCommandHandler) override { log_.add(QStringLiteral("voice.localCommands")); }
    void ensureCreated() override { log_.add(QStringLiteral("assistant.create")); }

private:
    CallLog& log_;
};

class RecordingAccount : public ports::MokuAccountSession {
public:
    explicit RecordingAccount(CallLog& log) : log_(log) {}
    QString name() const override { return QStringLiteral("Ayşe Yılmaz"); }
    void restore() override { log_.add(QStringLiteral("account.restore")); }

private:
    CallLog& log_;
};

class RecordingIsland : public ports::MokuNotchIsland {
public:
    explicit RecordingIsland(CallLog& log) : log_(log) {}
    // Counted apart from the call log, whose orders the startup tests pin.
    void show() override { ++shown; }
    void hide() override { ++hidden; }
    void open() override { log_.add(QStringLiteral("island.open")); }
    int shown = 0;
    int hidden = 0;

private:
    CallLog& log_;
};

// A recording fake in the place of every service the shell starts but the
// account, which each test brings; all of them write to `log`.
struct RecordingServices {
    explicit RecordingServices(std::function<bool()> onboardingComplete) : drawer(log, std::move(onboardingComplete)) {}

    ShellServices bind(core::Scheduler& scheduler, core::NotificationBus& bus, onboarding::MokuOnboardingGate& gate,
                       ports::MokuAccountSession& account) {
        return {scheduler, bus,          gate,    application, statusBar,    QIcon(), updates, vude,    vude,
                vude,      settingsView, welcome, drawer,      capabilities, voice,   voice,   account, island};
    }

    CallLog log;
    RecordingApplication application{log};
    RecordingStatusBar statusBar{log};
    RecordingUpdates updates{log};
    RecordingVude vude{log};
    RecordingSettingsView settingsView{log};
    RecordingWelcome welcome{log};
    RecordingDrawer drawer;
    RecordingCapabilities capabilities{log};
    RecordingVoice voice{log};
    RecordingIsland island{log};
};

}  // namespace tavlo::app::test
