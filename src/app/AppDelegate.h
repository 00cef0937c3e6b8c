#pragma once

#include <QMetaObject>
#include <QObject>
#include <functional>
#include <memory>

#include "app/LaunchOptions.h"
#include "app/ShellServices.h"

class QMenu;

namespace tavlo::app {

class StatusItem;

// Decides from the onboarding gate whether tavlo runs in its first-run form
// (only the welcome window) or its ready form (status item, drawer
// controller, capability monitors, account session), and switches between
// them whenever the gate changes.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    AppDelegate(ShellServices& services, LaunchOptions options, QObject* parent = nullptr);
    ~AppDelegate() override;

    // Set by the application object; an empty field is skipped.
    std::function<void()> bootstrap;
    std::function<void()> showSettings;
    // Opens the meetings screen; the tray menu offers it only when set.
    std::function<void()> showMeetings;

    void applicationDidFinishLaunching();
    // Another start of tavlo while this one runs. Always false: nothing more is done.
    bool applicationShouldHandleReopen();
    void applicationWillTerminate();

    bool hasStatusItem() const { return statusItem_ != nullptr; }
    // The status item's tool tip, which names the program.
    static QString statusItemToolTip();

private:
    void applyOnboardingState();
    // The first decision, at launch; `welcome` shows the welcome window over the ready form.
    void applyLaunchState(bool welcome);
    void startReadyExperience();
    void installStatusItem();
    std::unique_ptr<QMenu> buildStatusMenu();
    void checkForUpdates();
    void answerAtStatusItem(const QString& text);

    ShellServices& services_;
    LaunchOptions options_;
    std::unique_ptr<StatusItem> statusItem_;
    QMetaObject::Connection onboardingObserver_;
    bool readyExperienceStarted_ = false;
};

}  // namespace tavlo::app
