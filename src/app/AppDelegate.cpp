#include "app/AppDelegate.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPointer>

#include "app/ApplicationControl.h"
#include "app/StatusBar.h"
#include "app/StatusMenu.h"
#include "app/ports/CapabilityMonitors.h"
#include "app/ports/DrawerController.h"
#include "app/ports/MokuAccountSession.h"
#include "app/ports/MokuNotchIsland.h"
#include "app/ports/MokuUpdates.h"
#include "app/ports/MokuVoice.h"
#include "app/ports/MokuWelcomeController.h"
#include "app/ports/ZiboVude.h"
#include "core/Clock.h"
#include "core/Localization.h"
#include "core/Logging.h"
#include "core/NotificationBus.h"
#include "onboarding/MokuOnboardingGate.h"
#include "vude/views/VudeNotifications.h"

namespace tavlo::app {

using onboarding::MokuOnboardingGate;

AppDelegate::AppDelegate(ShellServices& services, LaunchOptions options, QObject* parent)
    : QObject(parent), services_(services), options_(options) {}

AppDelegate::~AppDelegate() {
    applicationWillTerminate();
}

void AppDelegate::applicationDidFinishLaunching() {
    // tavlo lives in the status area: closing its last window never quits it.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    services_.updates.start();

    if (options_.previewDark) {
        services_.application.setAppearance(ui::ColorScheme::dark);
    } else if (options_.previewLight) {
        services_.application.setAppearance(ui::ColorScheme::light);
    } else {
        services_.vudeAppearance.apply();
    }

    // The strip's context menu holds the status menu too: a desktop without a tray shows no item to open it from.
    services_.bus.observe(vude::views::vudeNotifications::statusMenu, this, [this](const core::Notification& asked) {
        if (statusItem_) statusItem_->openMenu(asked.object.toPoint());
    });

    QPointer<AppDelegate> weakSelf(this);
    onboardingObserver_ =
        services_.bus.observe(MokuOnboardingGate::stateDidChange, this, [this](const core::Notification&) {
            applyOnboardingState();
            if (!services_.gate.isComplete()) return;
            services_.voice.welcomeAfterSetup(services_.account.name());
            services_.welcome.close();
            auto& drawer = services_.drawer;
            services_.scheduler.nextTurn(this, [&drawer] { drawer.bringZiboToFront(); });
        });

    // The first decision waits for the launch call to return, so that the
    // application object has installed its closures by then.
    const bool welcome = options_.welcome;
    services_.scheduler.nextTurn([weakSelf, welcome] {
        if (weakSelf) weakSelf->applyLaunchState(welcome);
    });
}

bool AppDelegate::applicationShouldHandleReopen() {
    if (services_.gate.isComplete()) {
        startReadyExperience();
        services_.drawer.bringZiboToFront();
    } else {
        services_.welcome.show();
    }
    return false;
}

void AppDelegate::applicationWillTerminate() {
    if (onboardingObserver_) QObject::disconnect(onboardingObserver_);
    onboardingObserver_ = {};
}

void AppDelegate::applyOnboardingState() {
    if (services_.gate.isComplete()) {
        installStatusItem();
        startReadyExperience();
        return;
    }
    statusItem_.reset();
    services_.island.hide();
    services_.drawer.suspendForOnboarding();
    auto& welcome = services_.welcome;
    services_.scheduler.nextTurn(this, [&welcome] { welcome.show(); });
}

void AppDelegate::applyLaunchState(bool welcome) {
    if (!services_.gate.isComplete()) return applyOnboardingState();
    installStatusItem();
    // The tray icon is the user's sign that tavlo has started: the ready
    // services, which take a while, start in their order once it is drawn.
    statusItem_->whenShown([this, welcome] {
        startReadyExperience();
        if (welcome) services_.welcome.show();
    });
}

void AppDelegate::startReadyExperience() {
    if (!services_.gate.isComplete()) return;
    if (!readyExperienceStarted_) {
        readyExperienceStarted_ = true;
        services_.capabilities.agenda();
        services_.capabilities.battery();
        services_.capabilities.network();
        services_.capabilities.wake();
        services_.capabilities.appNotification();
    }
    auto& account = services_.account;
    services_.scheduler.nextTurn(this, [&account] { account.restore(); });
    if (bootstrap) bootstrap();
    services_.island.show();
    services_.drawer.resumeAfterOnboarding();
    qCInfo(lcApp) << "Ready experience ran";
}

void AppDelegate::installStatusItem() {
    if (statusItem_) return;
    statusItem_ = services_.statusBar.addItem(services_.brandIcon, statusItemToolTip(), buildStatusMenu());
}

QString AppDelegate::statusItemToolTip() {
    return QStringLiteral("Zibo Vude");
}

std::unique_ptr<QMenu> AppDelegate::buildStatusMenu() {
    std::unique_ptr<QMenu> menu = std::make_unique<StatusMenu>();
    auto& island = services_.island;
    QObject::connect(menu->addAction(core::localized("Zibo’yu aç")), &QAction::triggered, this,
                     [&island] { island.open(); });
    if (showMeetings) {
        QObject::connect(menu->addAction(QStringLiteral("Zibo Meet")), &QAction::triggered, this, [this] {
            if (showMeetings) showMeetings();
        });
    }
    menu->addSeparator();
    QAction* settings = menu->addAction(core::localized("Ayarlar…"));
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    QObject::connect(settings, &QAction::triggered, this, [this] {
        if (showSettings) showSettings();
    });
    QAction* updateCheck = menu->addAction(core::localized("Güncellemeleri denetle…"));
    QObject::connect(updateCheck, &QAction::triggered, this, [this] { checkForUpdates(); });
    // Offered as the settings' update card offers its button: only where an updater can check.
    auto& updates = services_.updates;
    const auto offerUpdateCheck = [&updates, updateCheck] { updateCheck->setEnabled(updates.canCheck()); };
    offerUpdateCheck();
    QObject::connect(menu.get(), &QMenu::aboutToShow, updateCheck, offerUpdateCheck);
    menu->addSeparator();
    QAction* quit = menu->addAction(core::localized("Zibo Vude’den çık"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    auto& application = services_.application;
    QObject::connect(quit, &QAction::triggered, this, [&application] { application.terminate(); });
    return menu;
}

void AppDelegate::checkForUpdates() {
    auto& updates = services_.updates;
    updates.start();
    if (updates.shouldDefer()) {
        answerAtStatusItem(
            core::localized("Güncelleme için önce açık ses, sohbet veya toplantı işini tamamla; sonra yeniden dene."));
    } else if (updates.canCheck()) {
        // The result comes later, while the menu that asked is long closed.
        updates.check([self = QPointer<AppDelegate>(this)](const QString& result) {
            if (self) self->answerAtStatusItem(result);
        });
        answerAtStatusItem(updates.status());
    } else {
        answerAtStatusItem(updates.status());
    }
}

void AppDelegate::answerAtStatusItem(const QString& text) {
    // A notice beside the item the user chose; the update check is no part of the conversation with Zibo.
    if (statusItem_ && !text.isEmpty()) statusItem_->showMessage(text);
}

}  // namespace tavlo::app
