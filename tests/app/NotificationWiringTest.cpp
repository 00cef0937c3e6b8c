#include <gtest/gtest.h>

#include "launcher/StoreFixture.h"

#include "app/ApplicationControl.h"
#include "app/ShellNeighbours.h"
#include "app/placeholders/PlaceholderDrawer.h"
#include "app/placeholders/PlaceholderServices.h"
#include "core/Clock.h"
#include "core/NotificationBus.h"
#include "core/Preferences.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/VisibleNotificationBackend.h"
#include "notifications/VisibleNotificationCapture.h"
#include "onboarding/MokuOnboardingGate.h"
#include "platform/memory/MemoryNotificationCalls.h"

namespace tavlo::app {
namespace {

using namespace tavlo::notifications;

// What the later notification parts still answer.
struct LaterParts : server::NotificationCaptureService {
    QStringList log;
    void cancelSelfTest() override { log << "cancelSelfTest"; }
    void resetContentCapture() override { log << "resetContentCapture"; }
    void resetInbox() override { log << "resetInbox"; }
    void replaceSelection(const QSet<QString>&) override { log << "replaceSelection"; }
    QSet<QString> catalogIds() const override { return {QStringLiteral("mail")}; }
};

TEST(NotificationCaptureNeighbour, SignOutResetsTheDriverAndTheInbox) {
    core::FakeClock clock;
    LocalNotificationInbox inbox(clock, clock);
    platform::MemoryNotificationCalls calls;
    DesktopNotificationBackend backend(calls, builtInSourceNames(), clock);
    auto preferences = core::Preferences::inMemory();
    VisibleNotificationCapture capture(CaptureEnvironment{inbox, backend, calls, builtInSourceNames(),
                                                          [] { return true; }, *preferences, clock, clock, nullptr},
                                       false);
    capture.setEnabled(QStringLiteral("whatsapp"), true);
    ASSERT_TRUE(inbox.allowedSources().contains(QStringLiteral("whatsapp")));
    LaterParts later;
    NotificationCaptureNeighbour neighbour(capture, inbox, later);

    neighbour.resetContentCapture();
    EXPECT_TRUE(capture.enabled().isEmpty());
    EXPECT_EQ(capture.status(), "İçerik takibi kapalı.");
    inbox.allow(QStringLiteral("slack"), true);
    neighbour.resetInbox();
    EXPECT_TRUE(inbox.allowedSources().isEmpty());

    neighbour.cancelSelfTest();
    neighbour.replaceSelection({});
    EXPECT_EQ(neighbour.catalogIds(), QSet<QString>{QStringLiteral("mail")});
    EXPECT_EQ(later.log, QStringList({"cancelSelfTest", "replaceSelection"}));
}

class DrawerStartTest : public launcher::StoreFixture {};

TEST_F(DrawerStartTest, TheFirstStartAfterOnboardingStartsItsServicesOnce) {
    core::NotificationBus bus;
    onboarding::MokuOnboardingGate gate(*preferences, bus);
    placeholders::PlaceholderVoice voice;
    QtApplicationControl application;
    int firstStarts = 0;
    placeholders::PlaceholderDrawer drawer(gate, voice, application, [&] { ++firstStarts; });
    const std::unique_ptr<launcher::Store> store = makeStore();

    drawer.start(*store, {});
    EXPECT_EQ(firstStarts, 0) << "before onboarding";
    gate.complete();
    drawer.start(*store, {});
    drawer.start(*store, {});
    EXPECT_EQ(firstStarts, 1);
}

}  // namespace
}  // namespace tavlo::app
