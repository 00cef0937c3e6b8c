#include "app/ShellWelcome.h"

#include <QGuiApplication>

#include "agenda/AgendaCapability.h"
#include "app/ApplicationControl.h"
#include "app/ShellSettings.h"
#include "app/ZiboSystemSettings.h"
#include "app/ports/DrawerController.h"
#include "base/DeploymentConfig.h"
#include "capabilities/BatteryCapability.h"
#include "capabilities/NetworkCapability.h"
#include "capabilities/WakeCapability.h"
#include "core/Preferences.h"
#include "core/ProcessTime.h"
#include "launcher/ApplicationCatalog.h"
#include "launcher/views/AppPicker.h"
#include "launcher/views/OpenPanel.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/LocalNotificationInboxCard.h"
#include "notifications/NotificationContentTest.h"
#include "notifications/VisibleNotificationCapture.h"
#include "onboarding/welcome/MokuWelcomeController.h"
#include "onboarding/welcome/MokuWelcomeView.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/SessionBusNotificationCalls.h"
#include "settings/PermissionStatus.h"

namespace tavlo::app {

// The chooser keeps the drawer panel open and brings tavlo forward.
class WelcomeChooserHost : public launcher::views::ChooserHost {
public:
    WelcomeChooserHost(ports::DrawerController& drawer, ApplicationControl& application)
        : drawer_(drawer), application_(application) {}
    bool auxiliaryPresented() const override { return drawer_.auxiliaryPresented(); }
    void setAuxiliaryPresented(bool presented) override { drawer_.setAuxiliaryPresented(presented); }
    void activateApplication() override { application_.activate(); }

private:
    ports::DrawerController& drawer_;
    ApplicationControl& application_;
};

class ShellWelcome::Neighbours : public onboarding::welcome::WelcomeNeighbours {
public:
    Neighbours(ports::DrawerController& drawer, ApplicationControl& application)
        : drawer_(drawer), host_(drawer, application), picker_(panel_, host_) {
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) emit activated();
        });
    }

    bool notificationTestsEnabled() const override {
        return base::DeploymentConfig::current().boolean(base::deployment_keys::kNotificationTests).value_or(false);
    }
    QWidget* makeNotificationTestCard(QWidget* parent) override {
        return new notifications::LocalNotificationInboxCard(notifications::LocalNotificationInbox::shared(),
                                                             notifications::NotificationContentTest::shared(),
                                                             notifications::VisibleNotificationCapture::shared(),
                                                             core::processClock(), core::processScheduler(), parent);
    }
    // Whether the session bus would accept the capture's monitor, asked
    // without observing anything, so showing the page starts no capture.
    bool accessibilityTrusted() const override {
        return platform::SessionBusNotificationCalls::shared().observingAllowed();
    }
    void requestAccessibility() override {
        ZiboSystemSettings::shared().open(settings::privacyPaneLink(QStringLiteral("Privacy_Accessibility")));
    }
    void chooseFileOrFolder(std::function<void(QList<QUrl>)> done) override { picker_.choose(false, false, done); }
    void bringZiboToFront() override { drawer_.bringZiboToFront(); }
    QIcon applicationIcon(const QString& desktopEntryPath) override {
        return platform::LinuxWorkspace::shared().applicationIcon(desktopEntryPath);
    }

private:
    ports::DrawerController& drawer_;
    launcher::views::FileDialogOpenPanel panel_;
    WelcomeChooserHost host_;
    launcher::views::AppPicker picker_;
};

ShellWelcome::ShellWelcome(server::MokuAccount& account, ports::DrawerController& drawer,
                           ApplicationControl& application)
    : account_(account), drawer_(drawer), application_(application) {}

ShellWelcome::~ShellWelcome() = default;

void ShellWelcome::show() {
    // Made on the first showing: the shared services it reads are all set up by then.
    if (!controller_) {
        neighbours_ = std::make_unique<Neighbours>(drawer_, application_);
        controller_ = makeController();
    }
    controller_->show();
}

std::unique_ptr<onboarding::welcome::MokuWelcomeController> ShellWelcome::makeController() {
    ApplicationControl& application = application_;
    return std::make_unique<onboarding::welcome::MokuWelcomeController>(
        onboarding::welcome::WelcomeServices{
            account_,
            core::processClock(),
            core::processScheduler(),
            core::Preferences::shared(),
            *neighbours_,
            launcher::ApplicationCatalog::shared(),
            sharedAssistantSettings(),
            {[]() -> agenda::AgendaCapability& { return agenda::AgendaCapability::calendar(); },
             []() -> agenda::AgendaCapability& { return agenda::AgendaCapability::reminders(); },
             capabilities::BatteryCapability::shared(), capabilities::NetworkCapability::shared(),
             capabilities::WakeCapability::shared()}},
        [&application] { application.activate(); });
}

void ShellWelcome::close() {
    if (controller_) controller_->close();
}

onboarding::welcome::MokuWelcomeView* ShellWelcome::window() const {
    return controller_ ? controller_->window() : nullptr;
}

}  // namespace tavlo::app
