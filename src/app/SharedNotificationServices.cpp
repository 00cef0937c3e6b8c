// The notification services of this process, on the Linux backends.
#include <functional>

#include "core/Preferences.h"
#include "core/ProcessTime.h"
#include "notifications/AppBadgeBackend.h"
#include "notifications/AppNotificationCapability.h"
#include "notifications/ApplicationPicker.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/NotificationContentTest.h"
#include "notifications/NotificationSourceNames.h"
#include "notifications/VisibleNotificationBackend.h"
#include "notifications/VisibleNotificationCapture.h"
#include "platform/DesktopEntry.h"
#include "platform/SleepAndLock.h"
#include "platform/linux/SessionBusDesktopNotifier.h"
#include "platform/linux/SessionBusLauncherBadges.h"
#include "platform/linux/SessionBusNotificationCalls.h"

namespace tavlo::notifications {
namespace {

struct CaptureConfiguration {
    std::function<bool()> onboardingComplete = [] { return false; };
    NotificationSourceNames sources = catalogSourceNames();
    platform::SleepAndLock* sleep = nullptr;
};

CaptureConfiguration& captureConfiguration() {
    static CaptureConfiguration configuration;
    return configuration;
}

}  // namespace

void VisibleNotificationCapture::configureShared(std::function<bool()> onboardingComplete,
                                                 NotificationSourceNames sources, platform::SleepAndLock* sleep) {
    captureConfiguration() = {std::move(onboardingComplete), std::move(sources), sleep};
}

VisibleNotificationCapture& VisibleNotificationCapture::shared() {
    static VisibleNotificationCapture* capture = [] {
        const CaptureConfiguration& configuration = captureConfiguration();
        auto& calls = platform::SessionBusNotificationCalls::shared();
        static DesktopNotificationBackend backend(calls, configuration.sources, core::processClock());
        return new VisibleNotificationCapture(
            CaptureEnvironment{LocalNotificationInbox::shared(), backend, calls, configuration.sources,
                               configuration.onboardingComplete, core::Preferences::shared(), core::processClock(),
                               core::processScheduler(), configuration.sleep},
            true);
    }();
    return *capture;
}

AppNotificationCapability& AppNotificationCapability::shared() {
    static AppNotificationCapability* capability = [] {
        static VudeBadgeBackend backend(platform::SessionBusLauncherBadges::shared());
        const platform::ApplicationFolders folders = platform::ApplicationFolders::fromEnvironment();
        return new AppNotificationCapability(
            AppCapabilityEnvironment{core::Preferences::shared(), backend, folders,
                                     [] { VisibleNotificationCapture::shared().synchronizeSelection(); },
                                     [folders] { return pickApplicationEntry(folders); }, core::processScheduler(),
                                     core::processClock()},
            true);
    }();
    return *capability;
}

NotificationContentTest& NotificationContentTest::shared() {
    static auto* test = new NotificationContentTest(ContentTestEnvironment{
        platform::SessionBusNotificationCalls::shared(), platform::SessionBusDesktopNotifier::shared(),
        LocalNotificationInbox::shared(), core::processClock(), core::processScheduler()});
    return *test;
}

}  // namespace tavlo::notifications
