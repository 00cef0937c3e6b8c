#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/Clock.h"
#include "core/Preferences.h"
#include "notifications/AppBadgeBackend.h"
#include "notifications/AppNotificationCapability.h"
#include "platform/linux/SessionBusLauncherBadges.h"

namespace tavlo::notifications {
namespace {

// An application announces its count the way it does for any launcher: an
// Update signal on the session bus from its own connection.
void announce(QDBusConnection& application, qint64 count) {
    QDBusMessage update =
        QDBusMessage::createSignal(QStringLiteral("/com/example/Fixture"),
                                   platform::SessionBusLauncherBadges::kInterface, QStringLiteral("Update"));
    update << QStringLiteral("application://com.example.Fixture.desktop")
           << QVariantMap{{QStringLiteral("count"), count}, {QStringLiteral("count-visible"), true}};
    ASSERT_TRUE(application.send(update));
}

TEST(LauncherBadges, CountsThreeThenFiveGiveFiveAndOneEvent) {
    QTemporaryDir home;
    const QString applications = home.path() + QStringLiteral("/applications");
    QDir().mkpath(applications);
    const QString entry = applications + QStringLiteral("/com.example.Fixture.desktop");
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nName=Fixture\nExec=true\n");
    file.close();

    platform::SessionBusLauncherBadges badges;
    ASSERT_TRUE(badges.listening());
    VudeBadgeBackend backend(badges);
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    core::Clock& clock = core::systemClock();
    AppNotificationCapability capability(AppCapabilityEnvironment{*preferences,
                                                                  backend,
                                                                  platform::ApplicationFolders({applications}),
                                                                  {},
                                                                  {},
                                                                  core::systemScheduler(),
                                                                  clock},
                                         false);
    const auto readNow = [&] {
        capability.refresh();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !capability.loading(); }, 20000));
    };

    capability.adoptApplication(std::nullopt, entry);
    const QString id = capability.sources().last().id;
    capability.setEnabled(id, true);
    readNow();
    EXPECT_EQ(capability.readings().value(id), VudeBadge::absent()) << "no count published yet";

    QDBusConnection application =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fixture-application"));
    ASSERT_TRUE(application.isConnected());
    announce(application, 3);
    announce(application, 5);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return badges.badge(QStringLiteral("com.example.Fixture.desktop"))
                       .value_or(platform::LauncherBadges::Badge{})
                       .count == 5;
        },
        20000));
    readNow();

    ASSERT_EQ(capability.events().size(), 1);
    const QList<capabilities::CapabilityNotice> notices = capability.notices(clock.now());
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].detail, "5 bildirim");
    EXPECT_EQ(notices[0].title, "Fixture");

    QDBusConnection::disconnectFromBus(QStringLiteral("fixture-application"));
}

}  // namespace
}  // namespace tavlo::notifications
