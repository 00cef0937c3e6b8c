#include "app/VudeLocalPort.h"

#include "app/ShellDrawer.h"
#include "drawer/SettingsPage.h"
#include "vude/views/ZiboVudeLocal.h"

namespace tavlo::app {

VudeLocalPort::VudeLocalPort(ShellDrawer& drawer) {
    auto& local = vude::views::ZiboVudeLocal::shared();
    local.settingsToggle = [this] {
        if (toggleSettings) toggleSettings();
    };
    local.widgetSettingsOpener = [&drawer](const QString& section) {
        drawer.controller().openSettings(drawer::SettingsPage::widgets, section);
    };
}

void VudeLocalPort::positionSettings(QWidget* window) {
    vude::views::ZiboVudeLocal::shared().positionSettings(window);
}

}  // namespace tavlo::app
