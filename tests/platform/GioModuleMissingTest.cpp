#include <gtest/gtest.h>

#include "platform/linux/DesktopDoNotDisturb.h"
#include "platform/linux/GioModule.h"
#include "platform/linux/LinuxSecretStore.h"
#include "platform/linux/SessionBusNotificationCalls.h"
#include "support/WithoutModules.h"

namespace tavlo::platform {
namespace {

// Without the module, the secret store keeps nothing, other applications'
// notifications are not observed and GNOME's banners setting is not there to
// turn; nothing throws or crashes.
TEST(GioModuleMissing, EachServiceAnswersAsUnavailable) {
    if (!test::runsWithoutModules("GioModuleMissing.*")) return;
    EXPECT_EQ(loadedGio(), nullptr);

    LinuxSecretStore store;
    EXPECT_EQ(store.read("svc", "origin"), std::nullopt);
    EXPECT_EQ(store.save("svc", "origin", "token"), SecretStore::Result::Failure);
    EXPECT_EQ(store.remove("svc", "origin"), SecretStore::Result::Failure);

    SessionBusNotificationCalls calls;
    EXPECT_FALSE(calls.observingAllowed());
    EXPECT_FALSE(calls.observing());
    EXPECT_TRUE(calls.eventRules().isEmpty());
    EXPECT_TRUE(calls.recentCalls().isEmpty());
    EXPECT_TRUE(calls.takeCalls().isEmpty());

    NotificationBannersSetting banners;
    EXPECT_FALSE(banners.available());
    EXPECT_EQ(banners.switchOn(std::nullopt), std::nullopt);
    EXPECT_FALSE(banners.putBack(true));
}

}  // namespace
}  // namespace tavlo::platform
