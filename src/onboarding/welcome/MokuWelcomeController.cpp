#include "onboarding/welcome/MokuWelcomeController.h"

#include <QGuiApplication>
#include <QScreen>

#include "core/Localization.h"
#include "onboarding/welcome/MokuWelcomeView.h"
#include "server/MokuAccount.h"
#include "ui/WindowFit.h"

namespace tavlo::onboarding::welcome {

MokuWelcomeController::MokuWelcomeController(const WelcomeServices& services, std::function<void()> activate)
    : services_(services), activate_(std::move(activate)), self_(std::make_shared<MokuWelcomeController*>(this)) {}

MokuWelcomeController::~MokuWelcomeController() {
    *self_ = nullptr;
    delete window_;
}

void MokuWelcomeController::show() {
    if (!window_) {
        std::weak_ptr<MokuWelcomeController*> weak = self_;
        auto* window = new MokuWelcomeView(services_, [weak] {
            if (const auto self = weak.lock(); self && *self) (*self)->close();
        });
        window->setWindowTitle(core::localized("Zibo Vude — İlk merhaba"));
        window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                               Qt::WindowMinimizeButtonHint);
        window_ = window;
        // Centred once; shown again, it is where the user left it.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            ui::fitOnScreen(*window_, *screen, ui::WindowPlace::centred);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    if (activate_) activate_();
    services_.account.restore();
}

void MokuWelcomeController::close() {
    if (window_) window_->hide();
}

}  // namespace tavlo::onboarding::welcome
