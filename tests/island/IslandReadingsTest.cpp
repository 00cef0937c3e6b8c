#include <gtest/gtest.h>

#include "capabilities/AgendaSource.h"
#include "island/SystemIslandReadings.h"

namespace tavlo::island {
namespace {

using capabilities::CapabilityKind;
using capabilities::CapabilityNotice;

notifications::LocalNotificationEntry captured(const QString& event) {
    notifications::LocalNotificationEntry entry;
    entry.id = {QStringLiteral("whatsapp"), QStringLiteral("local"), event};
    entry.sourceName = QStringLiteral("WhatsApp");
    entry.title = QStringLiteral("Ayşe");
    return entry;
}

CapabilityNotice notice(CapabilityKind kind, bool counts, int count) {
    CapabilityNotice notice;
    notice.kind = kind;
    notice.countsAsNotification = counts;
    notice.notificationCount = count;
    if (kind == CapabilityKind::appNotifications) notice.sourceID = QStringLiteral("mail");
    return notice;
}

TEST(IslandNotificationCount, CountsCapturedRowsAndNoticesButNotAppBadges) {
    const QList<CapabilityNotice> notices{
        notice(CapabilityKind::battery, true, 1), notice(CapabilityKind::appNotifications, true, 5),
        notice(CapabilityKind::network, false, 1), notice(CapabilityKind::calendar, true, 2'000'000)};
    EXPECT_EQ(islandNotificationCount({captured("1"), captured("2")}, notices.mid(0, 3)), 3);
    EXPECT_EQ(islandNotificationCount({captured("1")}, notices), 1'000'000) << "the sum saturates";
    EXPECT_EQ(islandNotificationCount({}, {}), 0);
}

class StubAgenda : public capabilities::AgendaSource {
public:
    capabilities::AgendaState value;
    capabilities::AgendaState state() const override { return value; }
    void refresh(const QDateTime&) override {}
};

TEST(SystemIslandReadings, TheCalendarCountsOnlyWhileAvailable) {
    StubAgenda agenda;
    const QDateTime start(QDate(2024, 5, 1), QTime(12, 30), Qt::UTC);
    agenda.value.items = {{QStringLiteral("e1"), QStringLiteral("Planlama"), start, std::nullopt, false}};
    agenda.value.enabled = true;
    SystemIslandReadings readings([] { return std::nullopt; }, agenda,
                                  [] { return QList<notifications::LocalNotificationEntry>{}; },
                                  [] { return QList<CapabilityNotice>{}; });
    EXPECT_TRUE(readings.calendar().isEmpty()) << "switched on but access not granted";
    agenda.value.access = capabilities::CapabilityAccess::allowed;
    ASSERT_EQ(readings.calendar().size(), 1);
    EXPECT_EQ(readings.calendar().constFirst().title, QStringLiteral("Planlama"));
    EXPECT_DOUBLE_EQ(readings.calendar().constFirst().start, start.toSecsSinceEpoch());
    EXPECT_FALSE(readings.battery());
}

}  // namespace
}  // namespace tavlo::island
