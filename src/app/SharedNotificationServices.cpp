// The notification services of this process, on the Linux backends.
#include "core/Clock.h"
#include "core/Preferences.h"
#include "notifications/AppBadgeBackend.h"
#include "notifications/AppNotificationCapability.h"
#include "notifications/ApplicationPicker.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/NotificationContentTest.h"
#include "notifications/VisibleNotificationCapture.h"
#include "platform/DesktopEntry.h"
#include "platform/linux/SessionBusDesktopNotifier.h"
#include "platform/linux/SessionBusLauncherBadges.h"
#include "platform/linux/SessionBusNotificationCalls.h"

namespace tavlo::notifications {

AppNotificationCapability& AppNotificationCapability::shared() {
    static AppNotificationCapability* capability = [] {
        static VudeBadgeBackend backend(platform::SessionBusLauncherBadges::shared());
        const platform::ApplicationFolders folders = platform::ApplicationFolders::fromEnvironment();
        return new AppNotificationCapability(
            AppCapabilityEnvironment{core::Preferences::shared(), backend, folders,
                                     [] { VisibleNotificationCapture::shared().synchronizeSelection(); },
                                     [folders] { return pickApplicationEntry(folders); }, core::systemScheduler(),
                                     core::systemClock()},
            true);
    }();
    return *capability;
}

NotificationContentTest& NotificationContentTest::shared() {
    static auto* test = new NotificationContentTest(ContentTestEnvironment{
        platform::SessionBusNotificationCalls::shared(), platform::SessionBusDesktopNotifier::shared(),
        LocalNotificationInbox::shared(), core::systemClock(), core::systemScheduler()});
    return *test;
}

}  // namespace tavlo::notifications
