#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <atomic>

#include "AgendaFixtures.h"
#include "agenda/StoreAgendaBackend.h"
#include "agenda/StoreAgendaWriter.h"
#include "core/Clock.h"

namespace tavlo::agenda {
namespace {

using capabilities::CapabilityAccess;
using capabilities::CapabilityKind;
using namespace test;

// A store that answers or not, as the test says; it holds one event and one task.
class SwitchableStore : public CalendarStore {
public:
    explicit SwitchableStore(std::shared_ptr<std::atomic_bool> answers) : answers_(std::move(answers)) {}

    bool reachable() override { return *answers_; }
    std::optional<QList<StoreEvent>> events(const QDateTime& from, const QDateTime&) override {
        StoreEvent event;
        event.itemId = "e";
        event.title = "Toplantı";
        event.start = from.addSecs(9 * 3600);
        event.end = from.addSecs(10 * 3600);
        return QList<StoreEvent>{event};
    }
    std::optional<QList<StoreTask>> incompleteTasks() override { return QList<StoreTask>{}; }
    QList<StoreCalendar> calendars(capabilities::CapabilityEntity) override {
        return {{"ro", "Tatiller", "", false, false}, {"home", "Ev", "Yerel", true, true}};
    }
    std::optional<QString> createEvent(const QString&, const QString&, const QDateTime&, const QDateTime&,
                                       const QTimeZone&) override {
        return std::nullopt;
    }
    std::optional<QString> createReminder(const QString&, const QString&, const QDateTime&, const QTimeZone&) override {
        return std::nullopt;
    }
    std::optional<StoreTask> task(const QString&) override { return std::nullopt; }
    bool completeTask(const QString&, const QDateTime&) override { return false; }

private:
    std::shared_ptr<std::atomic_bool> answers_;
};

class StoreBackendTest : public ::testing::Test {
protected:
    CalendarThread::Factory factory() {
        return [answers = answers] { return std::make_unique<SwitchableStore>(answers); };
    }

    std::shared_ptr<std::atomic_bool> answers = std::make_shared<std::atomic_bool>(false);
    core::FakeClock clock{at(12)};
};

TEST_F(StoreBackendTest, AccessIsAllowedWhileTheStoreAnswersAndRestrictedOtherwise) {
    StoreAgendaBackend backend(CapabilityKind::calendar, clock, factory());
    QSignalSpy changed(&backend, &AgendaBackend::changed);
    EXPECT_EQ(backend.access(), CapabilityAccess::notRequested);
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.access() == CapabilityAccess::restricted; }, 10'000));

    std::optional<std::pair<bool, std::optional<QString>>> answer;
    backend.request([&](bool granted, std::optional<QString> error) { answer = {granted, error}; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10'000));
    EXPECT_FALSE(answer->first);
    EXPECT_EQ(answer->second,
              QString::fromUtf8("İzin isteği tamamlanamadı. Masaüstü ayarlarından erişimi kontrol edebilirsin."));

    // Without access the day read answers nothing.
    std::optional<std::optional<QList<AgendaEntry>>> read;
    backend.fetch(at(12), [&](std::optional<QList<AgendaEntry>> entries) { read = entries; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return read.has_value(); }, 10'000));
    EXPECT_FALSE(read->has_value());

    // The store comes up: the next look at access finds it, and says so.
    *answers = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.access() == CapabilityAccess::allowed; }, 10'000));
    EXPECT_EQ(changed.count(), 2);
    read.reset();
    backend.fetch(at(12), [&](std::optional<QList<AgendaEntry>> entries) { read = entries; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return read.has_value(); }, 10'000));
    ASSERT_TRUE(read->has_value());
    ASSERT_EQ((*read)->size(), 1);
    EXPECT_EQ((*read)->first().title, "Toplantı");

    // It goes away during use: the read answers nothing and access turns restricted.
    *answers = false;
    read.reset();
    backend.fetch(at(12), [&](std::optional<QList<AgendaEntry>> entries) { read = entries; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return read.has_value(); }, 10'000));
    EXPECT_FALSE(read->has_value());
    EXPECT_EQ(backend.access(), CapabilityAccess::restricted);
}

TEST_F(StoreBackendTest, WriterListsOnlyWritableCalendarsNamedWithTheirAccount) {
    *answers = true;
    StoreAgendaWriter writer(clock, factory());
    ASSERT_TRUE(QTest::qWaitFor([&] { return writer.allowed(MokuCreationKind::event); }, 10'000));
    std::optional<QList<MokuWritableCalendar>> calendars;
    writer.calendars(MokuCreationKind::event, [&](QList<MokuWritableCalendar> found) { calendars = found; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendars.has_value(); }, 10'000));
    EXPECT_EQ(*calendars, (QList<MokuWritableCalendar>{{"home", QString::fromUtf8("Ev · Yerel"), true}}));

    // A draft that does not validate is refused before the store is asked.
    std::optional<std::optional<QString>> saved;
    writer.save(MokuCreationDraft{QUuid::createUuid(), MokuCreationKind::event, "A", at(11), at(13), "home"},
                [&](std::optional<QString> failure) { saved = failure; });
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->has_value());
}

}  // namespace
}  // namespace tavlo::agenda
