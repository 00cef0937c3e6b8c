#include <gtest/gtest.h>

#include "Fixtures.h"
#include "notifications/MokuNotificationRow.h"

namespace tavlo::notifications {
namespace {

using capabilities::CapabilityKind;
using capabilities::CapabilityNotice;
using test::capturedEntry;

const QDateTime kNow(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);

CapabilityNotice notice(CapabilityKind kind, QString signature, bool urgent = false, int count = 1) {
    CapabilityNotice n = test::countedNotice(kind, std::move(signature), count);
    n.urgent = urgent;
    return n;
}

MokuNotificationRow badgeRow(int count, QString signature) {
    return MokuNotificationRow::current({notice(CapabilityKind::appNotifications, std::move(signature), false, count)})
        .first();
}

TEST(NotificationRows, CapturedRowsSkipViewedEntries) {
    auto plain = capturedEntry("e1", kNow);
    auto viewed = capturedEntry("e2", kNow);
    viewed.viewed = true;
    auto test = capturedEntry("e3", kNow);
    test.isTest = true;
    test.body.reset();
    auto otherAccount = plain;
    otherAccount.id.account = QStringLiteral("başka");

    const auto rows = MokuNotificationRow::captured({plain, viewed, test, otherAccount});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].id, "content:whatsapp:e1");
    EXPECT_EQ(rows[0].title, "WhatsApp");
    EXPECT_EQ(rows[0].detail, "Merhaba");
    EXPECT_EQ(rows[0].signature, "e1");
    EXPECT_EQ(rows[0].priority, 75);
    EXPECT_EQ(rows[0].content, plain);
    EXPECT_FALSE(rows[0].notice);
    EXPECT_EQ(rows[1].title, "WhatsApp · Test");
    EXPECT_EQ(rows[1].detail, "İçerik kaynak tarafından sunulmadı.");
    EXPECT_EQ(rows[2].id, rows[0].id) << "the account is not part of a row id";
}

TEST(NotificationRows, NoticeRowsByPriorityAndClampedCounts) {
    auto quiet = notice(CapabilityKind::network, "n");
    quiet.countsAsNotification = false;
    const auto rows = MokuNotificationRow::current({
        notice(CapabilityKind::wake, "w1", false, 0),
        notice(CapabilityKind::appNotifications, "b", false, 5'000'000),
        quiet,
        notice(CapabilityKind::calendar, "c"),
        notice(CapabilityKind::battery, "low", true, -3),
        notice(CapabilityKind::network, "n2"),
    });
    QStringList order;
    for (const auto& row : rows)
        order << row.signature + "/" + QString::number(row.priority) + "/" + QString::number(row.count);
    EXPECT_EQ(order, QStringList({"low/90/1", "c/80/1", "b/70/1000000", "w1/40/1", "n2/40/1"}));
    EXPECT_EQ(rows[2].id, "capability:appNotifications:slack");
    EXPECT_TRUE(rows[0].notice);
    EXPECT_FALSE(rows[0].content);
}

TEST(NotificationRows, TotalCountIsCapped) {
    const auto big = badgeRow(600'000, "x");
    EXPECT_EQ(MokuNotificationRow::totalCount({big, big, big}), 1'000'000);
    EXPECT_EQ(MokuNotificationRow::totalCount({}), 0);
    EXPECT_EQ(MokuNotificationRow::totalCount(MokuNotificationRow::captured({capturedEntry("a", kNow)})), 1);
}

TEST(SummaryChanges, RevisionsFollowNewRowsSignaturesAndGrowingBadges) {
    const auto calendar = [](const char* signature) {
        return MokuNotificationRow::current({notice(CapabilityKind::calendar, signature)}).first();
    };
    const auto timer = MokuNotificationRow{"voice-timer", "Süre doldu", "", 1, "1700000000", 85, {}, {}};
    struct Step {
        const char* name;
        QList<MokuNotificationRow> rows;
        const char* revision;
    };
    MokuSummaryChanges changes;
    const std::vector<Step> steps{
        {"first list", {calendar("a"), badgeRow(3, "s1")}, "1"},
        {"same list", {calendar("a"), badgeRow(3, "s1")}, "1"},
        {"badge falls, signature changes", {calendar("a"), badgeRow(2, "s2")}, "1"},
        {"badge grows", {calendar("a"), badgeRow(3, "s2")}, "2"},
        {"badge same count, new signature", {calendar("a"), badgeRow(3, "s3")}, "3"},
        {"a row vanishes", {calendar("a")}, "3"},
        {"the row returns", {calendar("a"), badgeRow(3, "s3")}, "4"},
        {"signature changes", {calendar("b"), badgeRow(3, "s3")}, "5"},
        {"a new row", {calendar("b"), badgeRow(3, "s3"), timer}, "6"},
        {"empty list", {}, "6"},
        {"after an empty list everything is new", {timer}, "7"},
    };
    for (const Step& step : steps) EXPECT_EQ(changes.update(step.rows), step.revision) << step.name;
    EXPECT_EQ(MokuSummaryChanges(41).update({timer}), "42");
}

TEST(SummaryChanges, ARepeatedRowIdDoesNotStopTheList) {
    auto entry = capturedEntry("e", kNow);
    auto twin = entry;
    twin.id.account = QStringLiteral("başka");
    MokuSummaryChanges changes;
    EXPECT_EQ(changes.update(MokuNotificationRow::captured({entry, twin})), "1");
    EXPECT_EQ(changes.update(MokuNotificationRow::captured({entry, twin})), "1");
}

}  // namespace
}  // namespace tavlo::notifications
