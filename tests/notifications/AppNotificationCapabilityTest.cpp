#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <functional>

#include "Fixtures.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "core/ProfileChoices.h"
#include "notifications/AppBadgeBackend.h"
#include "notifications/AppNotificationCapability.h"

namespace tavlo::notifications {
namespace {

using capabilities::CapabilityNotice;

// Badges a test sets; every read is counted and may run a hook first.
class FakeBadges : public AppBadgeBackend {
public:
    bool trusted() const override { return trusted_; }
    QMap<QString, VudeBadge> read(const QMap<QString, QUrl>& urls) const override {
        ++reads;
        lastRequest = urls;
        if (duringRead) duringRead();
        QMap<QString, VudeBadge> result;
        for (auto it = urls.cbegin(); it != urls.cend(); ++it)
            result.insert(it.key(), badges.value(it.key(), VudeBadge::absent()));
        return result;
    }

    std::atomic<bool> trusted_{true};
    QMap<QString, VudeBadge> badges;
    std::function<void()> duringRead;
    mutable std::atomic<int> reads{0};
    mutable QMap<QString, QUrl> lastRequest;
};

class CapabilityTest : public ::testing::Test {
protected:
    QString install(const QString& file) { return test::writeDesktopEntry(applications, file, "Posta Kutusu"); }

    std::unique_ptr<AppNotificationCapability> make(bool observing = true) {
        return std::make_unique<AppNotificationCapability>(
            AppCapabilityEnvironment{*preferences, backend, platform::ApplicationFolders({applications}),
                                     [this] { ++synchronized; }, [this] { return picked; }, clock, clock},
            observing);
    }

    // Runs the read the capability started and its hand-back.
    void finishRead(AppNotificationCapability& capability) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !capability.loading(); }, 10000));
    }

    QTemporaryDir home;
    QString applications = home.path() + QStringLiteral("/applications");
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    FakeBadges backend;
    core::FakeClock clock;
    int synchronized = 0;
    std::optional<QString> picked;
};

TEST_F(CapabilityTest, StoredSourcesMergeIntoTheCatalogueAndABrokenListIsIgnored) {
    QList<AppNoticeSource> stored{
        {QStringLiteral("own"), QStringLiteral("Kendi"), {}, QStringLiteral("/x/own.desktop")},
        {QStringLiteral("slack"), QStringLiteral("Slack"), {QStringLiteral("slack")}, QStringLiteral("/x/s.desktop")},
        {QStringLiteral("mail"), QStringLiteral("Apple Mail"), {QStringLiteral("com.apple.mail")}, std::nullopt}};
    preferences->set(AppNotificationCapability::sourcesPreference.name, AppNoticeSource::encodeList(stored));
    preferences->set(core::profileChoices::notificationSources.name,
                     QStringList{QStringLiteral("own"), QStringLiteral("nope"), QStringLiteral("mail")});
    auto capability = make(false);
    ASSERT_EQ(capability->sources().size(), 10);
    AppNoticeSource slack = AppNoticeSource::catalog().at(6);
    slack.path = stored.at(1).path;
    EXPECT_EQ(capability->sources().at(6), slack) << "a built-in source keeps only the chosen application";
    EXPECT_EQ(capability->sources().at(0), AppNoticeSource::catalog().at(0)) << "an outdated stored name is not kept";
    EXPECT_EQ(capability->sources().at(9), stored.at(0));
    EXPECT_EQ(capability->enabled(), (QSet<QString>{QStringLiteral("own"), QStringLiteral("mail")}));
    EXPECT_EQ(capability->sourceNames()().value(QStringLiteral("own")).displayName, "Kendi")
        << "a chosen application that is gone keeps the source's name";

    preferences->set(AppNotificationCapability::sourcesPreference.name, QByteArray(R"([{"id":"own","bundleIDs":[]}])"));
    EXPECT_EQ(make(false)->sources(), AppNoticeSource::catalog());
}

TEST_F(CapabilityTest, SelectionChangesKeepKnownIdsSortedAndTellTheCapture) {
    auto capability = make(false);
    capability->replaceSelection({QStringLiteral("slack"), QStringLiteral("ghost"), QStringLiteral("discord")});
    EXPECT_EQ(preferences->stringList(core::profileChoices::notificationSources.name),
              (QStringList{QStringLiteral("discord"), QStringLiteral("slack")}));
    EXPECT_EQ(synchronized, 1) << "a replaced selection is passed on even when not observing";

    capability->setEnabled(QStringLiteral("ghost"), true);
    capability->remove(QStringLiteral("mail"));
    EXPECT_EQ(capability->sources(), AppNoticeSource::catalog());
    EXPECT_EQ(capability->enabled().size(), 2);
}

TEST_F(CapabilityTest, PollsOnlyWhileASourceIsOnAndRaisesOneEventPerGrowth) {
    install(QStringLiteral("com.slack.Slack.desktop"));
    auto capability = make();
    clock.advance(std::chrono::seconds(30));
    EXPECT_EQ(backend.reads, 0) << "nothing enabled, nothing polled";

    backend.badges.insert(QStringLiteral("slack"), VudeBadge::value(QStringLiteral("3")));
    capability->setEnabled(QStringLiteral("slack"), true);
    EXPECT_EQ(synchronized, 1);
    finishRead(*capability);
    EXPECT_EQ(backend.reads, 1);
    EXPECT_TRUE(capability->events().isEmpty()) << "the first reading raises nothing";

    backend.badges.insert(QStringLiteral("slack"), VudeBadge::value(QStringLiteral("5")));
    clock.advance(AppNotificationCapability::kPollInterval);
    finishRead(*capability);
    EXPECT_EQ(backend.reads, 2);
    ASSERT_EQ(capability->events().size(), 1);
    QList<CapabilityNotice> notices = capability->notices(clock.now());
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].detail, "5 bildirim");
    EXPECT_EQ(notices[0].signature, "badge:Vude göstergesi: 5");
    EXPECT_EQ(notices[0].notificationCount, 5);
    EXPECT_TRUE(notices[0].countsAsNotification);
    EXPECT_EQ(notices[0].reaction, capabilities::CapabilityReaction::appNotification);
    EXPECT_EQ(notices[0].id(), "capability:appNotifications:slack");
    EXPECT_EQ(capability->notices(clock.now().addSecs(120))[0].reaction, std::nullopt) << "the event lasts 120 s";

    clock.advance(AppNotificationCapability::kPollInterval);
    finishRead(*capability);
    EXPECT_EQ(capability->events().size(), 1) << "an unchanged badge keeps its event";

    backend.badges.insert(QStringLiteral("slack"), VudeBadge::value(QStringLiteral("2")));
    clock.advance(AppNotificationCapability::kPollInterval);
    finishRead(*capability);
    EXPECT_TRUE(capability->events().isEmpty()) << "a badge that drops clears the event";

    capability->setEnabled(QStringLiteral("slack"), false);
    const int reads = backend.reads;
    clock.advance(std::chrono::seconds(30));
    EXPECT_EQ(backend.reads, reads);
}

TEST_F(CapabilityTest, NoticesOfMissingApplicationsSharedApplicationsAndLostTrust) {
    const QString mail = install(QStringLiteral("org.gnome.Evolution.desktop"));
    auto capability = make(false);
    capability->replaceSelection({QStringLiteral("gmail"), QStringLiteral("mail")});
    capability->refresh();
    finishRead(*capability);
    EXPECT_EQ(backend.lastRequest.keys(), QStringList{QStringLiteral("mail")}) << "gmail has no application";

    QList<CapabilityNotice> notices = capability->notices(clock.now());
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[0].sourceID, "mail");
    EXPECT_EQ(notices[0].applicationURL, QUrl::fromLocalFile(mail));
    EXPECT_EQ(notices[1].detail, "Gösterge okunamadı · Uygulama Vude’de açık olmalı");
    EXPECT_EQ(notices[1].signature, "status");
    EXPECT_EQ(notices[1].notificationCount, 0);
    EXPECT_EQ(notices[1].applicationURL, std::nullopt);

    // Gmail pointed at the same mail application gives one notice, the first's.
    capability->adoptApplication(QStringLiteral("gmail"), mail);
    EXPECT_FALSE(capability->enabled().contains(QStringLiteral("gmail"))) << "a re-pointed source is off";
    capability->setEnabled(QStringLiteral("gmail"), true);
    capability->refresh();
    finishRead(*capability);
    notices = capability->notices(clock.now());
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].sourceID, "mail");

    backend.trusted_ = false;
    capability->refresh();
    EXPECT_FALSE(capability->trusted());
    EXPECT_TRUE(capability->readings().isEmpty());
    notices = capability->notices(clock.now());
    EXPECT_EQ(notices[0].detail, "Uygulama rozetleri dinlenemiyor");
    EXPECT_EQ(notices[0].applicationURL, std::nullopt);
}

TEST_F(CapabilityTest, AReadWhoseTrustWentAwayIsDroppedAndWaitingSourcesStartWithTrust) {
    install(QStringLiteral("discord.desktop"));
    auto capability = make(false);
    backend.trusted_ = false;
    capability->setEnabled(QStringLiteral("discord"), true);
    EXPECT_TRUE(capability->enabled().isEmpty());
    EXPECT_EQ(capability->waitingForAccess(), QSet<QString>{QStringLiteral("discord")});

    backend.trusted_ = true;
    backend.badges.insert(QStringLiteral("discord"), VudeBadge::value(QStringLiteral("4")));
    backend.duringRead = [this] { backend.trusted_ = false; };
    capability->refresh();
    EXPECT_EQ(capability->enabled(), QSet<QString>{QStringLiteral("discord")});
    EXPECT_TRUE(capability->waitingForAccess().isEmpty());
    finishRead(*capability);
    EXPECT_EQ(backend.reads, 1);
    EXPECT_FALSE(capability->trusted());
    EXPECT_TRUE(capability->readings().isEmpty());
}

TEST_F(CapabilityTest, AddedApplicationsAreKeptOnceAndOnlyTheyCanBeRemoved) {
    const QString entry = install(QStringLiteral("posta.desktop"));
    auto capability = make(false);
    picked = entry;
    capability->chooseApplication(std::nullopt);
    ASSERT_EQ(capability->sources().size(), 10);
    const AppNoticeSource added = capability->sources().last();
    EXPECT_EQ(added.name, "Posta Kutusu");
    EXPECT_EQ(added.path, entry);
    EXPECT_FALSE(capability->enabled().contains(added.id));
    capability->chooseApplication(std::nullopt);
    EXPECT_EQ(capability->sources().size(), 10) << "the same application twice is one source";

    picked = home.path() + QStringLiteral("/missing.desktop");
    capability->chooseApplication(std::nullopt);
    EXPECT_EQ(capability->sources().size(), 10);

    EXPECT_EQ(make(false)->sources().last(), added) << "the list is stored";
    capability->setEnabled(added.id, true);
    capability->remove(added.id);
    EXPECT_EQ(capability->sources(), AppNoticeSource::catalog());
    EXPECT_TRUE(capability->enabled().isEmpty());
}

}  // namespace
}  // namespace tavlo::notifications
