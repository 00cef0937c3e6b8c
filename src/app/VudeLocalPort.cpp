#include "app/VudeLocalPort.h"

#include "vude/views/ZiboVudeLocal.h"

namespace tavlo::app {

VudeLocalPort::VudeLocalPort() {
    vude::views::ZiboVudeLocal::shared().settingsToggle = [this] {
        if (toggleSettings) toggleSettings();
    };
}

void VudeLocalPort::positionSettings(QWidget* window) {
    vude::views::ZiboVudeLocal::shared().positionSettings(window);
}

}  // namespace tavlo::app
