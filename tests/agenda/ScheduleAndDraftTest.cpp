#include <gtest/gtest.h>

#include "AgendaFixtures.h"
#include "agenda/MokuCreation.h"
#include "agenda/MokuSchedule.h"
#include "core/StrictJson.h"

namespace tavlo::agenda {
namespace {

using namespace test;

TEST(MokuScheduleTest, ReadsOnlyTheAcceptedForms) {
    const QDateTime localNineThirty = at(9, 30);
    const struct {
        const char* text;
        std::optional<QDateTime> date;
    } cases[] = {
        {"  2025-03-14 09:30\n", localNineThirty},
        {"2025-03-14T09:30:00.250Z", QDateTime(QDate(2025, 3, 14), QTime(9, 30, 0, 250), QTimeZone::utc())},
        {"2025-03-14T09:30:00+03:00", localNineThirty},
        {"2025-03-14T06:30:00Z", localNineThirty},
        {"2025-03-14T09:30+03:00", localNineThirty},
        {"2025-03-14T06:30Z", localNineThirty},
        {"2025-03-14T09:30:00", localNineThirty},
        {"2025-03-14T09:30", localNineThirty},
        {"2025-03-14 09:30:00", localNineThirty},
        {"2025-03-14", std::nullopt},
        {"14.03.2025 09:30", std::nullopt},
        {"tomorrow 9:00", std::nullopt},
        {"2025-03-14 09:30+03:00", std::nullopt},
        {"2025-03-14T09:30:00 +03:00", std::nullopt},
        {"2025-02-30T09:30", std::nullopt},
        {"2025-03-14T24:00", std::nullopt},
        {"2025-3-14T09:30", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MokuSchedule::date(QString::fromUtf8(c.text), istanbul), c.date) << c.text;
    }
}

TEST(MokuScheduleTest, ZoneLessTextFollowsTheZoneOfTheCall) {
    const auto here = MokuSchedule::date(QStringLiteral("2025-03-14T09:30"), istanbul);
    const auto there = MokuSchedule::date(QStringLiteral("2025-03-14T09:30"), QTimeZone("Europe/London"));
    ASSERT_TRUE(here && there);
    EXPECT_EQ(here->secsTo(*there), 3 * 3600);
}

TEST(MokuScheduleTest, EndDefaultsToOneHourOnlyWhenMissingOrEmpty) {
    MokuSchedule schedule{QStringLiteral("Toplantı"), QStringLiteral("2025-03-14T09:30"), std::nullopt};
    EXPECT_EQ(schedule.endDate(istanbul), at(10, 30));
    schedule.end = QString();
    EXPECT_EQ(schedule.endDate(istanbul), at(10, 30));
    schedule.end = QStringLiteral("sonra");
    EXPECT_FALSE(schedule.endDate(istanbul));
    EXPECT_FALSE(schedule.valid(true, istanbul));
    EXPECT_TRUE(schedule.valid(false, istanbul));
    schedule.end = schedule.start;
    EXPECT_FALSE(schedule.valid(true, istanbul));
}

TEST(MokuScheduleTest, TitleMustHaveTextAndAtMost120Characters) {
    MokuSchedule schedule{QStringLiteral("  "), QStringLiteral("2025-03-14T09:30"), std::nullopt};
    EXPECT_FALSE(schedule.valid(false, istanbul));
    schedule.title = QString(120, QLatin1Char('a'));
    EXPECT_TRUE(schedule.valid(false, istanbul));
    // 121 as stored, even though trimming would bring it to 120.
    schedule.title = QString(120, QLatin1Char('a')) + QLatin1Char(' ');
    EXPECT_FALSE(schedule.valid(false, istanbul));
    // Characters are what a reader sees: 120 flags of two code points each still pass.
    schedule.title = QString::fromUtf8("🇹🇷").repeated(120);
    EXPECT_TRUE(schedule.valid(false, istanbul));
}

TEST(MokuScheduleTest, DecodesStrictly) {
    const MokuSchedule noEnd =
        MokuSchedule::decode(QJsonObject{{"title", "A"}, {"start", "2025-03-14T09:30"}, {"extra", 1}});
    EXPECT_EQ(noEnd, (MokuSchedule{"A", "2025-03-14T09:30", std::nullopt}));
    EXPECT_EQ(MokuSchedule::decode(QJsonObject{{"title", "A"}, {"start", "s"}, {"end", QJsonValue::Null}}).end,
              std::nullopt);
    EXPECT_EQ(MokuSchedule::decode(QJsonObject{{"title", "A"}, {"start", "s"}, {"end", "e"}}).end, "e");
    EXPECT_THROW(MokuSchedule::decode(QJsonObject{{"title", "A"}}), core::JsonDecodeError);
    EXPECT_THROW(MokuSchedule::decode(QJsonObject{{"title", "A"}, {"start", 5}}), core::JsonDecodeError);
    EXPECT_THROW(MokuSchedule::decode(QJsonObject{{"title", "A"}, {"start", "s"}, {"end", 5}}), core::JsonDecodeError);
}

TEST(MokuCreationKindTest, RawValuesAreExact) {
    EXPECT_EQ(creationKindFromRawValue("reminder"), MokuCreationKind::reminder);
    EXPECT_EQ(creationKindFromRawValue("event"), MokuCreationKind::event);
    EXPECT_FALSE(creationKindFromRawValue("Reminder"));
    EXPECT_EQ(title(MokuCreationKind::event), QString::fromUtf8("Etkinlik oluştur"));
    EXPECT_EQ(symbol(MokuCreationKind::reminder), "checklist");
}

TEST(MokuCreationDraftTest, ReportsTheFirstBrokenRule) {
    const QDateTime now = at(12);
    const MokuCreationDraft valid{QUuid::createUuid(), MokuCreationKind::event, "Toplantı", at(13), at(14), "cal"};
    EXPECT_EQ(valid.validation(now), std::nullopt);

    const struct {
        std::function<void(MokuCreationDraft&)> change;
        const char* message;
    } cases[] = {
        {[](MokuCreationDraft& d) {
             d.title = "   ";
             d.start = at(11);
         },
         "1–120 karakterlik bir başlık yaz."},
        {[](MokuCreationDraft& d) { d.title = QString(121, 'a'); }, "1–120 karakterlik bir başlık yaz."},
        {[&](MokuCreationDraft& d) { d.start = now; }, "Gelecekte bir tarih ve saat seç."},
        {[](MokuCreationDraft& d) { d.end = d.start; }, "Bitiş saati başlangıçtan sonra olmalı."},
        {[](MokuCreationDraft& d) { d.calendarID.clear(); }, "Kaydedilecek takvimi seç."},
        {[](MokuCreationDraft& d) {
             d.kind = MokuCreationKind::reminder;
             d.calendarID.clear();
         },
         "Kaydedilecek listeyi seç."},
    };
    for (const auto& c : cases) {
        MokuCreationDraft draft = valid;
        c.change(draft);
        EXPECT_EQ(draft.validation(now), QString::fromUtf8(c.message));
    }

    // The end only matters for events.
    MokuCreationDraft reminder = valid;
    reminder.kind = MokuCreationKind::reminder;
    reminder.end = at(12, 30);
    EXPECT_EQ(reminder.validation(now), std::nullopt);
}

}  // namespace
}  // namespace tavlo::agenda
