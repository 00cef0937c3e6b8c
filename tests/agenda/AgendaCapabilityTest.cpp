#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AgendaFixtures.h"
#include "FakeAgendaBackend.h"
#include "agenda/AgendaCapability.h"
#include "core/Preferences.h"
#include "platform/memory/MemorySleepAndLock.h"

namespace tavlo::agenda {
namespace {

using capabilities::CapabilityAccess;
using capabilities::CapabilityKind;
using namespace test;

class AgendaCapabilityTest : public ::testing::Test {
protected:
    std::unique_ptr<AgendaCapability> make(CapabilityKind kind, bool observing = false) {
        auto owned = std::make_unique<FakeAgendaBackend>();
        backend = owned.get();
        backend->accessState = access;
        return std::make_unique<AgendaCapability>(
            kind,
            AgendaCapability::Environment{
                *preferences, clock, clock,
                AgendaShell{[this](const QString& url) {
                                openedSettings.append(url);
                                return QString();
                            },
                            [this](CapabilityKind k, QObject*, std::function<void(QString)> failed) {
                                openedApps.append(k);
                                failOpening = std::move(failed);
                            }},
                &sleep, [this] { return zone; }},
            std::move(owned), observing);
    }

    QStringList itemIds(const AgendaCapability& capability) const {
        QStringList ids;
        for (const AgendaEntry& entry : capability.items()) ids.append(entry.id);
        return ids;
    }

    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    core::FakeClock clock{at(12)};
    platform::MemorySleepAndLock sleep;
    CapabilityAccess access = CapabilityAccess::allowed;
    QTimeZone zone = istanbul;
    FakeAgendaBackend* backend = nullptr;
    QStringList openedSettings;
    QList<CapabilityKind> openedApps;
    // Tells the capability the last application it asked for did not open.
    std::function<void(QString)> failOpening;
};

TEST_F(AgendaCapabilityTest, StoredSwitchWithoutAccessReadsNothing) {
    preferences->set("capability.calendar.enabled", true);
    access = CapabilityAccess::denied;
    auto calendar = make(CapabilityKind::calendar);
    calendar->refresh(at(12));
    EXPECT_TRUE(calendar->enabled());
    EXPECT_FALSE(calendar->available());
    EXPECT_TRUE(calendar->items().isEmpty());
    EXPECT_TRUE(backend->fetches.isEmpty());
}

TEST_F(AgendaCapabilityTest, OnlyTheNewestReadPublishesFilteredAndOrdered) {
    preferences->set("capability.calendar.enabled", true);
    auto calendar = make(CapabilityKind::calendar);
    calendar->refresh(at(12));
    calendar->refresh(at(12, 1));
    ASSERT_EQ(backend->fetches.size(), 2);
    EXPECT_TRUE(calendar->loading());

    backend->answer(1, QList<AgendaEntry>{event("late", at(15), at(16)), event("early", at(9), at(10)),
                                          event("tomorrow", at(9, 0, 1), at(10, 0, 1))});
    EXPECT_EQ(itemIds(*calendar), (QStringList{"early", "late"}));
    EXPECT_TRUE(calendar->loaded());
    EXPECT_FALSE(calendar->loading());
    EXPECT_EQ(calendar->now(), at(12, 1));

    backend->answer(0, QList<AgendaEntry>{event("stale", at(13), at(14))});
    EXPECT_EQ(itemIds(*calendar), (QStringList{"early", "late"}));
}

TEST_F(AgendaCapabilityTest, FailedReadPublishesTheErrorAndAnEmptyList) {
    preferences->set("capability.reminders.enabled", true);
    auto reminders = make(CapabilityKind::reminders);
    reminders->refresh(at(12));
    backend->answer(0, QList<AgendaEntry>{reminder("r", at(9))});
    reminders->refresh(at(12, 1));
    // The earlier list stays while the read runs.
    EXPECT_EQ(itemIds(*reminders), QStringList{"r"});
    backend->answer(0, std::nullopt);
    EXPECT_TRUE(reminders->items().isEmpty());
    EXPECT_FALSE(reminders->loaded());
    EXPECT_EQ(reminders->error(), QString::fromUtf8("Bilgiler okunamadı. Yenilemeyi deneyebilirsin."));
}

TEST_F(AgendaCapabilityTest, SwitchingOffDuringAReadKeepsTheListEmpty) {
    preferences->set("capability.calendar.enabled", true);
    auto calendar = make(CapabilityKind::calendar);
    calendar->refresh(at(12));
    calendar->setEnabled(false);
    EXPECT_EQ(preferences->boolean("capability.calendar.enabled"), false);
    backend->answer(0, QList<AgendaEntry>{event("e", at(13), at(14))});
    EXPECT_TRUE(calendar->items().isEmpty());
    EXPECT_FALSE(calendar->loading());
}

TEST_F(AgendaCapabilityTest, AccessLostDuringAReadEmptiesTheListWithoutError) {
    preferences->set("capability.calendar.enabled", true);
    auto calendar = make(CapabilityKind::calendar);
    calendar->refresh(at(12));
    backend->accessState = CapabilityAccess::restricted;
    backend->answer(0, QList<AgendaEntry>{event("e", at(13), at(14))});
    EXPECT_TRUE(calendar->items().isEmpty());
    EXPECT_EQ(calendar->error(), std::nullopt);
    EXPECT_EQ(calendar->access(), CapabilityAccess::restricted);
}

TEST_F(AgendaCapabilityTest, PermissionFlow) {
    access = CapabilityAccess::notRequested;
    auto calendar = make(CapabilityKind::calendar);
    calendar->enableWithPermission();
    calendar->enableWithPermission();
    ASSERT_EQ(backend->requests.size(), 1);
    EXPECT_TRUE(calendar->requesting());

    backend->accessState = CapabilityAccess::denied;
    backend->requests.takeFirst()(false, std::nullopt);
    EXPECT_FALSE(calendar->requesting());
    EXPECT_FALSE(calendar->enabled());
    EXPECT_EQ(preferences->boolean("capability.calendar.enabled"), false);

    // Denied: switching on opens the privacy settings instead of asking again.
    calendar->enableWithPermission();
    EXPECT_TRUE(backend->requests.isEmpty());
    EXPECT_EQ(openedSettings, QStringList{"x-apple.systempreferences:com.apple.preference.security?Privacy_Calendars"});
    EXPECT_FALSE(calendar->enabled());

    // Allowed: on at once, and a read starts.
    backend->accessState = CapabilityAccess::allowed;
    calendar->enableWithPermission();
    EXPECT_TRUE(calendar->available());
    EXPECT_EQ(preferences->boolean("capability.calendar.enabled"), true);
    EXPECT_EQ(backend->fetches.size(), 1);
}

TEST_F(AgendaCapabilityTest, FailedRequestKeepsItsTextAndLeavesTheSwitchOff) {
    access = CapabilityAccess::notRequested;
    auto reminders = make(CapabilityKind::reminders);
    reminders->enableWithPermission();
    backend->accessState = CapabilityAccess::restricted;
    backend->requests.takeFirst()(false, QStringLiteral("İzin isteği tamamlanamadı."));
    EXPECT_EQ(reminders->error(), QString::fromUtf8("İzin isteği tamamlanamadı."));
    EXPECT_FALSE(reminders->enabled());
    reminders->enableWithPermission();
    EXPECT_EQ(openedSettings, QStringList{"x-apple.systempreferences:com.apple.preference.security?Privacy_Reminders"});
}

TEST_F(AgendaCapabilityTest, ObservingReadsAtOnceEveryMinuteAtMidnightOnWakeAndOnStoreChanges) {
    preferences->set("capability.calendar.enabled", true);
    clock.setNow(at(23, 59, 0, 30));
    auto calendar = make(CapabilityKind::calendar, true);
    ASSERT_EQ(backend->fetches.size(), 1);
    EXPECT_EQ(backend->fetches.last().now, at(23, 59, 0, 30));

    clock.advance(std::chrono::seconds(30));  // the day changes
    ASSERT_EQ(backend->fetches.size(), 2);
    EXPECT_EQ(backend->fetches.last().now, at(0, 0, 1));

    clock.advance(std::chrono::seconds(30));  // the minute timer
    EXPECT_EQ(backend->fetches.size(), 3);

    sleep.emitDidWake();
    emit backend->changed();
    EXPECT_EQ(backend->fetches.size(), 5);

    calendar.reset();
    clock.advance(std::chrono::minutes(5));
    sleep.emitDidWake();
}

TEST_F(AgendaCapabilityTest, AChangeOfTimeZoneMovesTheMidnightRead) {
    preferences->set("capability.calendar.enabled", true);
    clock.setNow(at(22, 30));  // 19:30 UTC
    auto calendar = make(CapabilityKind::calendar, true);
    // London is three hours behind: its midnight comes at 03:00 here.
    zone = QTimeZone("Europe/London");
    clock.advance(std::chrono::minutes(1));
    backend->fetches.clear();
    clock.advance(std::chrono::minutes(89));  // 00:00 here, 21:00 in London: no new day there
    const qsizetype minuteReads = backend->fetches.size();
    EXPECT_EQ(minuteReads, 89);
    clock.advance(std::chrono::hours(3));  // midnight in London
    EXPECT_EQ(backend->fetches.size(), minuteReads + 180 + 1);
    EXPECT_TRUE(std::any_of(backend->fetches.begin(), backend->fetches.end(), [](const auto& fetch) {
        return fetch.now == QDateTime(QDate(2025, 3, 15), QTime(0, 0), QTimeZone("Europe/London"));
    }));
}

TEST_F(AgendaCapabilityTest, CompletingAReminderTracksItsIdAndItsFailure) {
    preferences->set("capability.reminders.enabled", true);
    auto reminders = make(CapabilityKind::reminders);
    const AgendaEntry entry = reminder("r", at(9));
    reminders->completeReminder(entry);
    EXPECT_TRUE(reminders->completingIDs().contains("r"));
    backend->completions.takeFirst().second(ReminderCompletionError::readOnly);
    EXPECT_TRUE(reminders->completingIDs().isEmpty());
    EXPECT_EQ(reminders->completionMessages().value("r"),
              QString::fromUtf8("Bu liste salt okunur; anımsatıcı tamamlanamadı."));

    reminders->completeReminder(entry);
    backend->completions.takeFirst().second(std::nullopt);
    EXPECT_TRUE(reminders->completionMessages().isEmpty());
    EXPECT_EQ(backend->fetches.size(), 1);  // the list is read again

    reminders->openAppleApp();
    EXPECT_EQ(openedApps, QList<CapabilityKind>{CapabilityKind::reminders});
}

// The application's failure is told until the user asks again; a read of the list, failed or not, keeps it.
TEST_F(AgendaCapabilityTest, AnApplicationThatDidNotOpenIsToldUntilAskedAgain) {
    preferences->set("capability.reminders.enabled", true);
    auto reminders = make(CapabilityKind::reminders);
    QSignalSpy changed(reminders.get(), &AgendaCapability::stateChanged);
    reminders->openAppleApp();
    EXPECT_FALSE(reminders->openingError());
    failOpening(QStringLiteral("Görev uygulaması açılamadı."));
    EXPECT_EQ(reminders->openingError(), QStringLiteral("Görev uygulaması açılamadı."));
    EXPECT_EQ(changed.count(), 1);

    for (const auto& read : {std::optional<QList<AgendaEntry>>(), std::optional(QList{reminder("r", at(9))})}) {
        reminders->refresh(at(12));
        ASSERT_EQ(backend->fetches.size(), 1);
        backend->answer(0, read);
        EXPECT_EQ(reminders->openingError(), QStringLiteral("Görev uygulaması açılamadı."));
    }

    reminders->openAppleApp();
    EXPECT_FALSE(reminders->openingError());
    EXPECT_EQ(openedApps.size(), 2);
}

class AnswerTest : public AgendaCapabilityTest {
protected:
    AgendaQuestion week() {
        AgendaQuestion question;
        for (int day = 0; day < 7; ++day) question.dates.append(at(0, 0, day));
        question.answer = [](const QList<AgendaEntry>& entries) {
            QStringList ids;
            for (const AgendaEntry& entry : entries) ids.append(entry.id);
            return ids.join(',');
        };
        return question;
    }
    QStringList replies;
    std::function<void(QString)> reply = [this](QString text) { replies.append(text); };
};

TEST_F(AnswerTest, ReadsTheDaysOneAfterAnotherAndRepliesOnce) {
    preferences->set("capability.calendar.enabled", true);
    auto calendar = make(CapabilityKind::calendar);
    calendar->answerCalendar(week(), reply);
    for (int day = 0; day < 7; ++day) {
        ASSERT_EQ(backend->fetches.size(), 1) << day;
        EXPECT_EQ(backend->fetches.first().now, at(0, 0, day));
        // An event spanning days comes back for each of them and is passed on each time.
        backend->answer(0, QList<AgendaEntry>{event(day < 2 ? "long" : QString::number(day), at(0), at(0, 0, 2))});
    }
    EXPECT_EQ(replies, QStringList{"long,long,2,3,4,5,6"});
    EXPECT_TRUE(calendar->items().isEmpty());
}

TEST_F(AnswerTest, StopsAtTheFirstFailedDay) {
    preferences->set("capability.calendar.enabled", true);
    auto calendar = make(CapabilityKind::calendar);
    calendar->answerCalendar(week(), reply);
    backend->answer(0, QList<AgendaEntry>{});
    backend->answer(0, QList<AgendaEntry>{});
    backend->answer(0, std::nullopt);
    EXPECT_TRUE(backend->fetches.isEmpty());
    EXPECT_EQ(replies, QStringList{QString::fromUtf8("Takvim bilgileri okunamadı. Yeniden deneyebilir misin?")});
}

TEST_F(AnswerTest, Refusals) {
    auto reminders = make(CapabilityKind::reminders);
    reminders->answerCalendar(week(), reply);
    auto calendar = make(CapabilityKind::calendar);
    calendar->answerCalendar(week(), reply);
    preferences->set("capability.calendar.enabled", true);
    calendar = make(CapabilityKind::calendar);
    backend->accessState = CapabilityAccess::denied;
    calendar->answerCalendar(week(), reply);
    backend->accessState = CapabilityAccess::allowed;
    calendar->answerCalendar(week(), reply);
    calendar->setEnabled(false);
    backend->answer(backend->fetches.size() - 1, QList<AgendaEntry>{});
    EXPECT_EQ(replies, (QStringList{
                           QString::fromUtf8("Bu soru Takvim yeteneğini kullanıyor."),
                           QString::fromUtf8("Takvim yeteneği kapalı. Ayarlar → Bildirimler → Takvim ve "
                                             "anımsatıcılar bölümünden açabilirsin."),
                           QString::fromUtf8("Takvim okuma izni yok. Ayarlar → Bildirimler → Takvim ve "
                                             "anımsatıcılar bölümünden erişimi aç."),
                           QString::fromUtf8("Takvim erişimi kapandı; etkinlikleri gösteremiyorum."),
                       }));
}

}  // namespace
}  // namespace tavlo::agenda
