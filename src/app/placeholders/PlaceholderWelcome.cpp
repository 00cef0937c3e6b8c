#include "app/placeholders/PlaceholderWelcome.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/ports/MokuAccountSession.h"
#include "core/Localization.h"

namespace tavlo::app::placeholders {

PlaceholderWelcome::~PlaceholderWelcome() {
    delete window_;
}

void PlaceholderWelcome::show() {
    if (!window_) {
        window_ = new QWidget;
        window_->setWindowTitle(core::localized("Zibo Vude — İlk merhaba"));
        window_->setFixedSize(920, 660);
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), window_->size());
            frame.moveCenter(screen->availableGeometry().center());
            window_->move(frame.topLeft());
        }
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    account_.restore();
}

void PlaceholderWelcome::close() {
    if (window_) window_->hide();
}

}  // namespace tavlo::app::placeholders
