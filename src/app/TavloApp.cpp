#include "app/TavloApp.h"

#include <QLayout>
#include <QScreen>
#include <QVBoxLayout>

#include "app/AppDelegate.h"
#include "app/ApplicationControl.h"
#include "app/ports/DrawerController.h"
#include "app/ports/MokuVoice.h"
#include "app/ports/SettingsView.h"
#include "app/ports/ZiboVude.h"
#include "core/Clock.h"
#include "core/Localization.h"
#include "launcher/Store.h"
#include "ui/CrampedScroll.h"
#include "ui/SchemeFollowing.h"
#include "ui/SchemePalette.h"
#include "ui/WindowFit.h"

namespace tavlo::app {

TavloApp::TavloApp(ShellServices& services, AppDelegate& delegate,
                   std::function<std::unique_ptr<launcher::Store>()> makeStore)
    : services_(services), delegate_(delegate), makeStore_(std::move(makeStore)) {
    configureDrawer();
}

TavloApp::~TavloApp() {
    delete settingsWindow_;
}

launcher::Store& TavloApp::store() {
    if (!store_) store_ = makeStore_();
    return *store_;
}

void TavloApp::configureDrawer() {
    services_.assistant.ensureCreated();
    services_.vudeLocal.toggleSettings = [this] { toggleSettings(); };
    delegate_.showSettings = [this] { openSettings(); };
    delegate_.bootstrap = [this] {
        store().applyOnboardingFavorites();
        services_.drawer.start(store(), [this] { openSettings(); });
    };
}

void TavloApp::toggleSettings() {
    if (settingsWindow_ && settingsWindow_->isVisible() && !settingsWindow_->isMinimized()) {
        settingsWindow_->close();
        return;
    }
    openSettings();
}

void TavloApp::openSettings() {
    if (!settingsWindow_) createSettingsWindow();
    services_.application.activate();
    if (settingsWindow_->isMinimized()) {
        settingsWindow_->showNormal();
    } else {
        settingsWindow_->show();
    }
    settingsWindow_->raise();
    settingsWindow_->activateWindow();
    // Placement needs the final frame, so lay the content out now.
    if (QLayout* layout = settingsWindow_->layout()) layout->activate();
    services_.drawer.positionSettingsWindow(settingsWindow_);
    services_.vudeLocal.positionSettings(settingsWindow_);
    // Wherever it was placed, all of it on the screen it is on, its title bar first.
    if (QScreen* screen = settingsWindow_->screen())
        ui::fitOnScreen(*settingsWindow_, *screen, ui::WindowPlace::asPlaced);
    QPointer<QWidget> window = settingsWindow_;
    auto& vudeLocal = services_.vudeLocal;
    services_.scheduler.nextTurn([window, &vudeLocal] {
        if (window) vudeLocal.positionSettings(window);
    });
}

void TavloApp::createSettingsWindow() {
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("settingsWindow"));
    window->setWindowTitle(core::localized("Zibo Vude — Ayarlar"));
    window->resize(880, 640);
    // The chosen scheme, followed while the window is open; "system" is the application's own.
    auto& appearance = services_.vudeAppearance;
    ui::followScheme(*window, [window, &appearance] {
        const auto chosen = appearance.appearance();
        window->setPalette(chosen ? ui::fusionPalette(*chosen) : QPalette());
    });
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    // Its sidebar and a page need 600 by 360; a smaller screen scrolls them.
    layout->addWidget(ui::scrolledWhenCramped(services_.settingsView.create(store(), window)));
    services_.windowControls.install(window);
    settingsWindow_ = window;
}

}  // namespace tavlo::app
