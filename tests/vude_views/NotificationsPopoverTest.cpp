#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "notifications/FakeNotificationHistory.h"
#include "notifications/Fixtures.h"
#include "notifications/LocalNotificationInbox.h"
#include "surfaces/MokuIslandNotificationsView.h"
#include "vude_views/PopoverOpenings.h"
#include "vude_views/VudeFixture.h"

namespace tavlo::vude::views {
namespace {

// The strip's notifications popover over a captured notice and a journal message.
class NotificationsPopoverTest : public ::testing::Test, public test::VudeFixture {
protected:
    NotificationsPopoverTest() {
        inbox.setAllowedSources({QStringLiteral("whatsapp")});
        EXPECT_TRUE(inbox.receive(tavlo::test::capturedEntry(QStringLiteral("1"), clock.now()), clock.now()));
        history.set({{QStringLiteral("morning"), QStringLiteral("Günaydın"), clock.now().addSecs(-600)}});
        popovers.makeNotifications = [this] {
            return new surfaces::MokuIslandNotificationsView(
                {surfaces::SurfaceEnvironment{clock, clock, *preferences, faceAppearance}, inbox, history,
                 [] { return notifications::AppNoticeSource::catalog(); },
                 [] { return QList<capabilities::CapabilityNotice>(); },
                 [](const QDateTime&) { return QList<notifications::MokuNotificationRow>(); }, [] {}, workspace,
                 platform::ApplicationFolders{{applicationsFolder.path()}}, [](const QUrl&) {}},
                true);
        };
    }

    QTemporaryDir applicationsFolder;
    notifications::LocalNotificationInbox inbox{clock, clock};
    tavlo::test::FakeNotificationHistory history;
    test::GivenPopoverContent popovers;
};

// Each opening builds the notifications view anew over the long-lived inbox and journal: once closed, nothing of it
// stays behind, however often the popover opens.
TEST_F(NotificationsPopoverTest, OpeningThePopoverAgainAndAgainLeavesNothingBehind) {
    test::RecordingOwner owner;
    ZiboVudeStrip strip(stripServices(nullptr, &popovers), owner);
    strip.resize(strip.vudeSize().toSize());
    strip.QWidget::show();
    const auto destination = ZiboVudeDestination::surface(island::MokuIslandTab::notifications);
    const auto held = [&] { return test::widgetsAndObjects({&inbox, &history, &faceAppearance, preferences.get()}); };
    ASSERT_TRUE(test::openAndClose<surfaces::MokuIslandNotificationsView>(strip, destination));
    const auto afterOne = held();
    for (int opening = 0; opening < 50; ++opening)
        ASSERT_TRUE(test::openAndClose<surfaces::MokuIslandNotificationsView>(strip, destination));
    EXPECT_EQ(held(), afterOne);
}

}  // namespace
}  // namespace tavlo::vude::views
