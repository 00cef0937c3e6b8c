#include <QApplication>

#include "app/AppDelegate.h"
#include "app/ApplicationIdentity.h"
#include "app/DefaultShell.h"
#include "app/DisplayPlatform.h"
#include "app/LaunchOptions.h"
#include "app/OwnFolders.h"
#include "app/SingleInstance.h"
#include "app/StartRefusal.h"
#include "app/TavloApp.h"
#include "app/TerminationSignals.h"
#include "core/ZiboLanguage.h"
#include "drawer/VelnarBrand.h"
#include "launcher/Store.h"
#include "onboarding/MokuOnboardingGate.h"
#include "platform/TaskbarListing.h"
#include "platform/linux/LogindSleepAndLock.h"
#include "platform/linux/WaylandCompositorProbe.h"
#include "platform/linux/X11CompositingWatch.h"
#include "platform/linux/X11DisplayProbe.h"
#include "platform/linux/X11ScreenVisibility.h"
#include "platform/linux/X11TaskbarListing.h"
#include "server/SessionVault.h"
#include "surfaces/MotionAudience.h"
#include "ui/kit/SettingsTheme.h"
#include "ui/kit/WindowOutline.h"
#include "vude/ZiboVudeAppearance.h"

namespace {

// A server takes a client in milliseconds; one that has said nothing by then is not up, and Qt would wait on it for
// ever. Generous, so a loaded machine's server is never refused.
constexpr std::chrono::seconds kLongestDisplayGreeting{10};
// A Wayland compositor that starts Xwayland only when the first X client comes (sway) greets that client once Xwayland
// runs: at a login, with the session's other autostarts starting beside it on a loaded machine, that took 23 s.
constexpr std::chrono::seconds kLongestXwaylandStart{90};

// How long the X server DISPLAY names may take to greet: long only where a running compositor will start it.
std::chrono::seconds longestDisplayGreeting() {
    return tavlo::platform::waylandCompositorListens(qgetenv("WAYLAND_DISPLAY")) ? kLongestXwaylandStart
                                                                                 : kLongestDisplayGreeting;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tavlo::app;
    const QByteArray displayName = qgetenv("DISPLAY");
    const DisplayChoice display = chooseDisplayPlatform(
        argc, argv, qgetenv("QT_QPA_PLATFORM"), displayName,
        [](const QByteArray& name) { return tavlo::platform::x11DisplayAnswers(name, longestDisplayGreeting()); });
    if (display.missingDisplay) return refuseWithoutDisplay(argc, argv, missingDisplayText());
    if (display.silentDisplay) {
        // A session bus found by no address is started through the X display (dbus-launch), which would hang on it.
        qunsetenv("DISPLAY");
        return refuseWithoutDisplay(argc, argv, silentDisplayText(displayName));
    }
    if (!display.platform.isEmpty()) qputenv("QT_QPA_PLATFORM", display.platform);
    QApplication application(argc, argv);
    // The programs tavlo starts make their own choice.
    if (!display.platform.isEmpty()) qunsetenv("QT_QPA_PLATFORM");
    setUpApplicationIdentity();
    QApplication::setQuitOnLastWindowClosed(false);
    tavlo::core::ZiboLanguageSettings::shared().useForFormats();

    // A second start on the same data folder only asks the running tavlo to reopen.
    SingleInstance instance(SingleInstance::defaultLockFolder(), SingleInstance::defaultSocketPaths());
    switch (instance.claim()) {
        case SingleInstance::Claim::ForwardedToRunning:
            return 0;
        case SingleInstance::Claim::Failed:
            // Running on could make a second copy that writes the same files.
            return refuseToStart(application, instance.failure());
        case SingleInstance::Claim::Primary:
            break;
    }
    makeOwnFoldersPrivate();

    // The tray icon is the user's sign that tavlo has started: in the ready form it is asked of the tray before the
    // services are built, and the status item takes it over, with its menu, once they are.
    std::unique_ptr<ShownTrayIcon> trayIcon;
    if (tavlo::onboarding::MokuOnboardingGate::shared().isComplete())
        trayIcon =
            std::make_unique<ShownTrayIcon>(tavlo::drawer::VelnarBrand::icon(), AppDelegate::statusItemToolTip());

    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &application, &QApplication::quit);

    // Animations rest while nobody can see them: locked, blanked, covered.
    tavlo::surfaces::MotionAudience::shared().follow(tavlo::platform::X11ScreenVisibility::shared(),
                                                     tavlo::platform::LogindSleepAndLock::shared());

    // Before any view or request: what every settings colour and every session read goes through.
    tavlo::ui::kit::useAppearance(&tavlo::vude::ZiboVudeAppearance::shared());
    tavlo::ui::kit::useCompositingWatch(&tavlo::platform::X11CompositingWatch::shared());
    tavlo::platform::useTaskbarListing(&tavlo::platform::X11TaskbarListing::shared());
    tavlo::server::SessionVault::install(&tavlo::server::SessionVault::forProcess());

    DefaultShell shell(std::move(trayIcon));
    AppDelegate delegate(shell.services(), LaunchOptions::parse(QApplication::arguments()));
    TavloApp tavlo(shell.services(), delegate, [] {
        return std::make_unique<tavlo::launcher::Store>(tavlo::launcher::StoreServices::forProcess());
    });
    QObject::connect(&instance, &SingleInstance::reopenRequested, &delegate,
                     [&delegate] { delegate.applicationShouldHandleReopen(); });
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &delegate,
                     [&delegate] { delegate.applicationWillTerminate(); });

    delegate.showMeetings = [&shell] { shell.showMeetings(); };
    delegate.applicationDidFinishLaunching();
    return application.exec();
}
