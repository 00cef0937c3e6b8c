// The launcher's services of this process, on the Linux backends.
#include "core/Preferences.h"
#include "core/ProcessTime.h"
#include "launcher/ApplicationCatalog.h"
#include "launcher/ApplicationOpener.h"
#include "launcher/Store.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/XdgAutostartLoginItem.h"

namespace tavlo::launcher {

ApplicationOpener& ApplicationOpener::shared() {
    static ApplicationOpener opener(platform::LinuxWorkspace::shared());
    return opener;
}

StoreServices StoreServices::forProcess() {
    return {StoreLocation::forProcess(),
            platform::LinuxWorkspace::shared(),
            platform::XdgAutostartLoginItem::shared(),
            platform::ApplicationFolders::fromEnvironment(),
            ApplicationCatalog::shared(),
            core::Preferences::shared(),
            core::processClock(),
            core::processScheduler()};
}

}  // namespace tavlo::launcher
