// The launcher's services of this process, on the Linux backends.
#include <QCoreApplication>

#include "app/ApplicationIdentity.h"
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

namespace {

// tavlo's own autostart entry: named as its application entry, starting this very program.
platform::XdgAutostartLoginItem& ownLoginItem() {
    static platform::XdgAutostartLoginItem item(platform::XdgAutostartLoginItem::entryPathFor(app::desktopEntryName()),
                                                QCoreApplication::applicationFilePath(), app::entryTitle(),
                                                app::desktopEntryName());
    return item;
}

}  // namespace

StoreServices StoreServices::forProcess() {
    return {StoreLocation::forProcess(),
            platform::LinuxWorkspace::shared(),
            ownLoginItem(),
            platform::ApplicationFolders::fromEnvironment(),
            ApplicationCatalog::shared(),
            core::Preferences::shared(),
            core::processClock(),
            core::processScheduler()};
}

}  // namespace tavlo::launcher
