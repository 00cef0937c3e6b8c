#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Fixtures.h"
#include "notifications/AppBadgeBackend.h"
#include "notifications/AppNoticeSource.h"
#include "notifications/VudeBadge.h"
#include "platform/ApplicationFolders.h"
#include "platform/memory/MemoryLauncherBadges.h"

namespace tavlo::notifications {
namespace {

using Kind = VudeBadge::Kind;

TEST(VudeBadge, TextsBecomeReadingsCountsAndLabels) {
    struct Case {
        QString text;
        Kind kind;
        std::optional<qint64> number;
        int count;
        QString notificationLabel;
    };
    const QList<Case> cases{
        {QStringLiteral("  12 \n"), Kind::value, 12, 12, QStringLiteral("12 bildirim")},
        {QStringLiteral("0"), Kind::absent, 0, 0, QStringLiteral("Bildirim var")},
        {QStringLiteral("   "), Kind::absent, 0, 0, QStringLiteral("Bildirim var")},
        {QStringLiteral("99+"), Kind::value, std::nullopt, 1, QStringLiteral("Bildirim var")},
        {QStringLiteral("•"), Kind::value, std::nullopt, 1, QStringLiteral("Bildirim var")},
        {QStringLiteral("1.234"), Kind::value, 1234, 1234, QStringLiteral("1234 bildirim")},
        {QStringLiteral("2 000 000"), Kind::value, 2000000, 1000000, QStringLiteral("2000000 bildirim")},
        {QStringLiteral("٣"), Kind::value, std::nullopt, 1, QStringLiteral("Bildirim var")},
        {QStringLiteral("99999999999999999999"), Kind::value, std::nullopt, 1, QStringLiteral("Bildirim var")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const VudeBadge badge = VudeBadge::fromText(c.text);
        EXPECT_EQ(badge.kind(), c.kind);
        EXPECT_EQ(badge.number(), c.number);
        EXPECT_EQ(badge.notificationCount(), c.count);
        EXPECT_EQ(badge.notificationLabel(), c.notificationLabel);
    }
    EXPECT_EQ(VudeBadge::fromText(QStringLiteral(" 12 ")).label(), "Vude göstergesi: 12");
    EXPECT_EQ(VudeBadge::fromText(QString(50, QLatin1Char('x'))).text().size(), 40);
    EXPECT_EQ(VudeBadge::unavailable().number(), std::nullopt);
    EXPECT_EQ(VudeBadge::unavailable().label(), "Gösterge okunamadı · Uygulama Vude’de açık olmalı");
    EXPECT_EQ(VudeBadge::absent().label(), "Vude’de bildirim göstergesi yok");
}

TEST(VudeBadge, IncreasedOnlyWhenAValueGrew) {
    const VudeBadge three = VudeBadge::value(QStringLiteral("3"));
    const VudeBadge two = VudeBadge::value(QStringLiteral("2"));
    const VudeBadge bullet = VudeBadge::value(QStringLiteral("•"));
    EXPECT_TRUE(three.increased(VudeBadge::absent()));
    EXPECT_FALSE(two.increased(three));
    EXPECT_TRUE(three.increased(two));
    EXPECT_TRUE(bullet.increased(three));
    EXPECT_FALSE(bullet.increased(bullet));
    EXPECT_FALSE(VudeBadge::value(QStringLiteral("5")).increased(VudeBadge::unavailable()));
    EXPECT_FALSE(VudeBadge::absent().increased(three));
    EXPECT_FALSE(VudeBadge::unavailable().increased(three));
}

class SourceFixture : public ::testing::Test {
protected:
    static QString writeEntry(const QString& folder, const QString& file) {
        return test::writeDesktopEntry(folder, file);
    }

    QTemporaryDir home;
    QString user = home.path() + QStringLiteral("/user");
    QString system = home.path() + QStringLiteral("/system");
    platform::ApplicationFolders folders{{user, system}};
};

TEST_F(SourceFixture, AUrlComesFromTheChosenEntryThenTheFirstInstalledId) {
    AppNoticeSource telegram = AppNoticeSource::catalog().at(4);
    ASSERT_EQ(telegram.id, "telegram");
    EXPECT_EQ(telegram.url(folders), std::nullopt);

    const QString second = writeEntry(system, QStringLiteral("telegramdesktop.desktop"));
    EXPECT_EQ(telegram.url(folders), QUrl::fromLocalFile(second));
    const QString first = writeEntry(system, QStringLiteral("org.telegram.desktop.desktop"));
    EXPECT_EQ(telegram.url(folders), QUrl::fromLocalFile(first));

    const QString chosen = writeEntry(user, QStringLiteral("mine.desktop"));
    telegram.path = chosen;
    EXPECT_EQ(telegram.url(folders), QUrl::fromLocalFile(chosen));
    QFile::remove(chosen);
    EXPECT_EQ(telegram.url(folders), QUrl::fromLocalFile(first)) << "a deleted choice falls back";

    const AppNoticeSource gmail = AppNoticeSource::catalog().at(1);
    EXPECT_TRUE(gmail.bundleIDs.isEmpty());
    EXPECT_EQ(gmail.url(folders), std::nullopt);
}

TEST(AppNoticeSource, ListsRoundTripAndOneRecordWithoutANameRejectsAll) {
    QList<AppNoticeSource> sources = AppNoticeSource::catalog();
    sources.append({QStringLiteral("A1B2"), QStringLiteral("Kendi"), {}, QStringLiteral("/x/kendi.desktop")});
    const QByteArray data = AppNoticeSource::encodeList(sources);
    EXPECT_FALSE(data.contains("\"path\":null")) << "an absent path is not written";
    EXPECT_EQ(AppNoticeSource::decodeList(data), sources);

    EXPECT_EQ(AppNoticeSource::decodeList(R"([{"id":"a","name":"A","bundleIDs":[],"path":null}])")->first().path,
              std::nullopt);
    EXPECT_EQ(AppNoticeSource::decodeList(R"([{"id":"a","name":"A","bundleIDs":[]},{"id":"b","bundleIDs":[]}])"),
              std::nullopt);
    EXPECT_EQ(AppNoticeSource::decodeList(R"({"id":"a"})"), std::nullopt);
    EXPECT_EQ(AppNoticeSource::decodeList("not json"), std::nullopt);
}

TEST_F(SourceFixture, TheBadgeReaderReadsEachApplicationsPublishedCount) {
    platform::MemoryLauncherBadges badges;
    const VudeBadgeBackend backend(badges);
    EXPECT_TRUE(backend.read({}).isEmpty());

    const QString slack = writeEntry(system, QStringLiteral("com.slack.Slack.desktop"));
    const QString link = home.path() + QStringLiteral("/slack-link.desktop");
    ASSERT_TRUE(QFile::link(slack, link));
    const QString discord = writeEntry(system, QStringLiteral("discord.desktop"));
    const QMap<QString, QUrl> urls{{QStringLiteral("slack"), QUrl::fromLocalFile(slack)},
                                   {QStringLiteral("discord"), QUrl::fromLocalFile(discord)},
                                   {QStringLiteral("other"), QUrl::fromLocalFile(link)}};

    badges.setListening(false);
    const QMap<QString, VudeBadge> unread = backend.read(urls);
    EXPECT_EQ(unread.size(), 3);
    for (const VudeBadge& badge : unread) EXPECT_EQ(badge, VudeBadge::unavailable());

    badges.setListening(true);
    badges.set(QStringLiteral("com.slack.Slack.desktop"), {7, true});
    badges.set(QStringLiteral("discord.desktop"), {4, false});
    const QMap<QString, VudeBadge> read = backend.read(urls);
    EXPECT_EQ(read.value(QStringLiteral("slack")), VudeBadge::value(QStringLiteral("7")));
    EXPECT_EQ(read.value(QStringLiteral("other")), read.value(QStringLiteral("slack")));
    EXPECT_EQ(read.value(QStringLiteral("discord")), VudeBadge::absent()) << "a hidden count shows no badge";
    badges.set(QStringLiteral("com.slack.Slack.desktop"), {0, true});
    EXPECT_EQ(backend.read(urls).value(QStringLiteral("slack")), VudeBadge::absent());
}

}  // namespace
}  // namespace tavlo::notifications
