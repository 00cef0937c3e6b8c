#include "app/ApplicationControl.h"

#include <QApplication>
#include <QWidget>

#include "ui/SchemePalette.h"

namespace tavlo::app {

void QtApplicationControl::setAppearance(ui::ColorScheme scheme) {
    ui::paintApplication(scheme);
}

void QtApplicationControl::activate() {
    // A tray application has no window of its own to raise; the front-most
    // visible window, if any, stands for it.
    if (QWidget* active = QApplication::activeWindow()) {
        active->raise();
        active->activateWindow();
    }
}

void QtApplicationControl::terminate() {
    QApplication::quit();
}

}  // namespace tavlo::app
