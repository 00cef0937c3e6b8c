// The vude's services of this process, on the Linux backends.
#include <QCoreApplication>
#include <QDBusConnection>

#include "core/Localization.h"
#include "core/Preferences.h"
#include "platform/ApplicationFolders.h"
#include "platform/linux/DesktopDoNotDisturb.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/NoSystemDockSettings.h"
#include "vude/VudeVisibility.h"
#include "vude/ZiboDoNotDisturb.h"
#include "vude/ZiboVudeApplications.h"

namespace tavlo::vude {

ZiboDoNotDisturb& ZiboDoNotDisturb::shared() {
    // Kept for the life of the process: a switch may still run while the program quits.
    static auto* desktop =
        new platform::DesktopDoNotDisturb(QDBusConnection::sessionBus(), core::localized("Odak oturumu"));
    static auto* doNotDisturb = new ZiboDoNotDisturb(*desktop);
    return *doNotDisturb;
}

ZiboVudeApplications& ZiboVudeApplications::shared() {
    static auto* applications =
        new ZiboVudeApplications(core::Preferences::shared(), platform::LinuxWorkspace::shared(),
                                 platform::ApplicationFolders::fromEnvironment(), QCoreApplication::instance());
    return *applications;
}

VudeVisibility& VudeVisibility::shared() {
    static platform::NoSystemDockSettings dock;
    static auto* visibility = new VudeVisibility(core::Preferences::shared(), dock, QCoreApplication::instance());
    return *visibility;
}

}  // namespace tavlo::vude
