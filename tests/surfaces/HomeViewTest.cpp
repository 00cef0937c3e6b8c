#include <gtest/gtest.h>
#include <QLabel>
#include <QTest>

#include "surfaces/IslandFixture.h"
#include "surfaces/LiveRow.h"
#include "surfaces/MokuIslandHome.h"
#include "surfaces/PlaceholderLaterViews.h"
#include "surfaces/TrackProgress.h"

namespace tavlo::surfaces {
namespace {

using island::MokuHomeCard;
using namespace std::chrono_literals;

struct HomeFixture : test::IslandFixture {
    PlaceholderLaterViews later;
    std::unique_ptr<MokuIslandHome> home;

    MokuIslandHome& show() {
        home = std::make_unique<MokuIslandHome>(
            HomeServices{environment, model, controls, media, calendar, focus, taskTimer, meeting, later});
        home->resize(884, 180);
        home->show();
        return *home;
    }
    void settle() { QTest::qWait(0); }
    QStringList visibleLabels(const char* parent) const {
        QStringList texts;
        if (QWidget* box = home->findChild<QWidget*>(QString::fromLatin1(parent)))
            for (QLabel* label : box->findChildren<QLabel*>()) texts << label->text();
        return texts;
    }
    capabilities::AgendaEntry entry(const QString& title, QTime start, bool allDay = false) const {
        capabilities::AgendaEntry made;
        made.id = title;
        made.title = title;
        made.start = QDateTime(clock.now().date(), start, Qt::UTC);
        made.end = made.start.addSecs(3600);
        made.allDay = allDay;
        return made;
    }
};

TEST(HomeViewTest, BodyFollowsTheFocusPanelAndTheCards) {
    HomeFixture fixture;
    fixture.model.setHomeCards({});
    fixture.show();
    EXPECT_NE(fixture.home->findChild<QLabel*>(QStringLiteral("homeHint")), nullptr);
    test::saveAtBothScales(*fixture.home, QStringLiteral("home-hint"), test::islandBackground);

    fixture.model.setHomeCards({MokuHomeCard::music, MokuHomeCard::status});
    fixture.settle();
    EXPECT_NE(fixture.home->findChild<QWidget*>(QStringLiteral("homeCards")), nullptr);
    fixture.model.setFocusPanel(true);
    fixture.settle();
    EXPECT_NE(fixture.home->findChild<QWidget*>(QStringLiteral("IslandFocusCard")), nullptr);
    EXPECT_EQ(fixture.home->findChild<QWidget*>(QStringLiteral("homeCards")), nullptr);
}

TEST(HomeViewTest, TodayShowsTheFirstThreeUpcomingEntries) {
    HomeFixture fixture;
    fixture.calendar.stored.enabled = true;
    fixture.calendar.stored.access = capabilities::CapabilityAccess::allowed;
    fixture.calendar.stored.items = {
        fixture.entry("Bayram", QTime(0, 0), true), fixture.entry("Sabah", QTime(7, 0)),
        fixture.entry("Öğle", QTime(12, 30)),       fixture.entry("Toplantı", QTime(14, 0)),
        fixture.entry("Akşam", QTime(18, 0)),       fixture.entry("Gece", QTime(21, 0))};
    fixture.model.setHomeCards(island::homeCards::allCases());
    fixture.show();
    const QList<QWidget*> entries =
        fixture.home->findChild<QWidget*>(QStringLiteral("today"))->findChildren<QWidget*>(QStringLiteral("entry"));
    ASSERT_EQ(entries.size(), 3) << "the 7:00 entry has ended; five are left and three show";
    const QStringList texts = fixture.visibleLabels("today");
    EXPECT_TRUE(texts.contains(QStringLiteral("Bayram")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Tüm gün")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Toplantı")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Sabah")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Akşam")));
    test::saveAtBothScales(*fixture.home, QStringLiteral("home-cards"), test::islandBackground);
}

TEST(HomeViewTest, TheTimerRowCancelsTheTimer) {
    HomeFixture fixture;
    fixture.model.setHomeCards({MokuHomeCard::focus, MokuHomeCard::status});
    fixture.model.setActivity(island::activity::Timer{90, 300});
    fixture.taskTimer.stored = 1;
    fixture.show();
    QList<LiveRow*> rows = fixture.home->findChild<QWidget*>(QStringLiteral("status"))->findChildren<LiveRow*>();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(1)->text(), QStringLiteral("Süre"));
    EXPECT_EQ(rows.at(1)->value(), QStringLiteral("01:30"));
    rows.at(1)->click();
    EXPECT_EQ(fixture.taskTimer.clears, 1);
    EXPECT_EQ(fixture.log, QStringList{"toast Süre iptal edildi"});
    rows.at(0)->click();
    rows.at(2)->click();
    EXPECT_EQ(fixture.log.mid(1), (QStringList{"select notifications", "select meet"}));
}

TEST(HomeViewTest, TheTrackBarTicksOnlyWhileShown) {
    HomeFixture fixture;
    island::MokuTrack track;
    track.position = 30;
    track.duration = 120;
    TrackProgress progress(fixture.environment, track);
    progress.resize(140, 20);
    EXPECT_FALSE(progress.isTicking());
    progress.show();
    EXPECT_TRUE(progress.isTicking());
    progress.hide();
    EXPECT_FALSE(progress.isTicking());
    EXPECT_EQ(fixture.clock.pendingTimers(), 0);
    const QImage bar = test::render(progress, 2);
    EXPECT_GT(test::colourAt(bar, {30, 2}).alpha(), 150) << "a quarter of the bar is filled";
    EXPECT_LT(test::colourAt(bar, {60, 2}).alpha(), 100);
}

}  // namespace
}  // namespace tavlo::surfaces
