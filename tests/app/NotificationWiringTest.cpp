#include <gtest/gtest.h>

#include "launcher/StoreFixture.h"

#include "app/ShellFakes.h"

#include "app/ApplicationControl.h"
#include "app/ShellNeighbours.h"
#include "core/Clock.h"
#include "core/NotificationBus.h"
#include "core/Preferences.h"
#include "core/ProfileChoices.h"
#include "notifications/AppBadgeBackend.h"
#include "notifications/AppNotificationCapability.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/NotificationContentTest.h"
#include "notifications/VisibleNotificationBackend.h"
#include "notifications/VisibleNotificationCapture.h"
#include "onboarding/MokuOnboardingGate.h"
#include "platform/memory/MemoryDesktopNotifier.h"
#include "platform/memory/MemoryNotificationCalls.h"

namespace tavlo::app {
namespace {

using namespace tavlo::notifications;

class NoBadges : public AppBadgeBackend {
public:
    bool trusted() const override { return true; }
    QMap<QString, VudeBadge> read(const QMap<QString, QUrl>&) const override { return {}; }
};

TEST(NotificationCaptureNeighbour, SignOutAndOnboardingReachTheCaptureParts) {
    core::FakeClock clock;
    LocalNotificationInbox inbox(clock, clock);
    platform::MemoryNotificationCalls calls;
    DesktopNotificationBackend backend(calls, catalogSourceNames(), clock);
    auto preferences = core::Preferences::inMemory();
    VisibleNotificationCapture capture(CaptureEnvironment{inbox, backend, calls, catalogSourceNames(),
                                                          [] { return true; }, *preferences, clock, clock, nullptr},
                                       false);
    capture.setEnabled(QStringLiteral("whatsapp"), true);
    ASSERT_TRUE(inbox.allowedSources().contains(QStringLiteral("whatsapp")));
    platform::MemoryDesktopNotifier notifier;
    NotificationContentTest selfTest(ContentTestEnvironment{calls, notifier, inbox, clock, clock});
    NoBadges badges;
    AppNotificationCapability sources(
        AppCapabilityEnvironment{*preferences, badges, platform::ApplicationFolders({}), {}, {}, clock, clock}, false);
    NotificationCaptureNeighbour neighbour(capture, inbox, selfTest, sources);

    neighbour.resetContentCapture();
    EXPECT_TRUE(capture.enabled().isEmpty());
    EXPECT_EQ(capture.status(), "İçerik takibi kapalı.");
    inbox.allow(QStringLiteral("slack"), true);
    neighbour.resetInbox();
    EXPECT_TRUE(inbox.allowedSources().isEmpty());

    calls.setObserving(true);
    selfTest.run();
    ASSERT_TRUE(selfTest.running());
    neighbour.cancelSelfTest();
    EXPECT_FALSE(selfTest.running());
    EXPECT_EQ(selfTest.status(), "Test durduruldu.");

    neighbour.replaceSelection({QStringLiteral("slack"), QStringLiteral("unknown")});
    EXPECT_EQ(sources.enabled(), QSet<QString>{QStringLiteral("slack")});
    EXPECT_EQ(preferences->stringList(core::profileChoices::notificationSources.name),
              QStringList{QStringLiteral("slack")});
    EXPECT_EQ(neighbour.catalogIds().size(), 9);
    EXPECT_TRUE(neighbour.catalogIds().contains(QStringLiteral("messages")));
}

}  // namespace
}  // namespace tavlo::app
