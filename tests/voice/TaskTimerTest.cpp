#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/Preferences.h"
#include "voice/MokuTaskTimer.h"

namespace tavlo::voice {
namespace {

class TaskTimerTest : public ::testing::Test {
protected:
    const QDateTime now = QDateTime(QDate(2026, 3, 5), QTime(9, 0), Qt::UTC);
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    MokuTaskTimer timer{*preferences};
};

TEST_F(TaskTimerTest, StartsOnlyFromIdleWithinTheRange) {
    EXPECT_FALSE(timer.start(0, now));
    EXPECT_FALSE(timer.start(181, now));
    EXPECT_FALSE(preferences->contains(MokuTaskTimer::deadlinePreference.name));

    EXPECT_TRUE(timer.start(180, now));
    EXPECT_EQ(preferences->real(MokuTaskTimer::deadlinePreference.name), now.toSecsSinceEpoch() + 10'800.0);
    EXPECT_EQ(timer.deadline(), now.addSecs(10'800));

    EXPECT_FALSE(timer.start(5, now));
    // A finished timer still blocks a new one until it is cleared.
    EXPECT_FALSE(timer.start(5, now.addSecs(20'000)));
    EXPECT_TRUE(timer.clear());
    EXPECT_TRUE(timer.start(5, now.addSecs(20'000)));
}

TEST_F(TaskTimerTest, RowAppearsAtTheDeadline) {
    ASSERT_TRUE(timer.start(1, now));
    const QDateTime end = now.addSecs(60);
    EXPECT_TRUE(timer.rows(end.addSecs(-1)).isEmpty());
    const auto rows = timer.rows(end);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].id, "voice-timer");
    EXPECT_EQ(rows[0].title, "Süre doldu");
    EXPECT_EQ(rows[0].detail, "Tamamlandı olarak işaretlemek için tıkla.");
    EXPECT_EQ(rows[0].count, 1);
    EXPECT_EQ(rows[0].priority, 85);
    EXPECT_EQ(rows[0].signature, QString::number(end.toSecsSinceEpoch()) + ".0");
    EXPECT_FALSE(rows[0].notice);
    EXPECT_FALSE(rows[0].content);

    preferences->set(MokuTaskTimer::deadlinePreference.name, 1'772'700'000.25);
    EXPECT_EQ(timer.rows(now)[0].signature, "1772700000.25");
}

TEST_F(TaskTimerTest, ClearAlwaysNotifiesAndStoredNonPositiveValuesMeanNoTimer) {
    QSignalSpy changes(&timer, &MokuTaskTimer::aboutToChange);
    EXPECT_FALSE(timer.clear());
    EXPECT_EQ(changes.count(), 1);

    for (const double stored : {0.0, -5.0}) {
        preferences->set(MokuTaskTimer::deadlinePreference.name, stored);
        EXPECT_FALSE(timer.deadline());
        EXPECT_TRUE(timer.rows(now).isEmpty());
        EXPECT_TRUE(timer.start(10, now));
        EXPECT_TRUE(timer.clear());
    }
    preferences->set(MokuTaskTimer::deadlinePreference.name, QStringLiteral("soon"));
    EXPECT_FALSE(timer.deadline());
}

}  // namespace
}  // namespace tavlo::voice
