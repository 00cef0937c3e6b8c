#pragma once

#include <QTemporaryDir>

#include "notifications/FakeNotificationHistory.h"
#include "notifications/Fixtures.h"
#include "notifications/LocalNotificationInbox.h"
#include "surfaces/MokuIslandNotificationsView.h"
#include "vude_views/PopoverOpenings.h"
#include "vude_views/VudeFixture.h"

namespace tavlo::vude::views::test {

// The vude over fakes whose notifications popover shows the real view over a captured notice and a journal message.
struct NotificationsPopoverFixture : VudeFixture {
    NotificationsPopoverFixture() {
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
    GivenPopoverContent popovers;
};

}  // namespace tavlo::vude::views::test
