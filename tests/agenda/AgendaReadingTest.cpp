#include <gtest/gtest.h>

#include "AgendaFixtures.h"
#include "agenda/AgendaReading.h"

namespace tavlo::agenda {
namespace {

using capabilities::CapabilityKind;
using namespace test;

StoreEvent storeEvent(const QString& id, const QDateTime& start, const QDateTime& end) {
    StoreEvent event;
    event.itemId = id;
    event.title = id;
    event.start = start;
    event.end = end;
    event.calendarTitle = QStringLiteral("Ev");
    return event;
}

StoreTask storeTask(const QString& id, const QDateTime& due) {
    StoreTask task;
    task.itemId = id;
    task.title = id;
    task.due = due;
    task.listTitle = QStringLiteral("Liste");
    task.listWritable = true;
    return task;
}

TEST(AgendaReadingTest, EventsDropCancelledDeclinedAndIncompleteOnes) {
    StoreEvent cancelled = storeEvent("cancelled", at(9), at(10));
    cancelled.cancelled = true;
    StoreEvent declined = storeEvent("declined", at(9), at(10));
    declined.declinedByUser = true;
    StoreEvent untitled = storeEvent("untitled", at(11), at(12));
    untitled.title.clear();
    const QList<AgendaEntry> entries = AgendaReading::eventEntries({
        storeEvent("kept", at(9), at(10)),
        cancelled,
        declined,
        storeEvent("no-end", at(9), QDateTime()),
        storeEvent("no-start", QDateTime(), at(10)),
        untitled,
    });
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0], (AgendaEntry{eventEntryId("kept", at(9)), "kept", at(9), at(10), false, "Ev", false}));
    EXPECT_EQ(entries[1].title, QString::fromUtf8("Adsız etkinlik"));
}

TEST(AgendaReadingTest, RemindersDueBeforeTheBoundWithDateOnlyOnesAllDay) {
    StoreTask dateOnly = storeTask("date-only", at(0));
    dateOnly.dueIsDate = true;
    StoreTask readOnly = storeTask("read-only", at(8));
    readOnly.listWritable = false;
    StoreTask done = storeTask("done", at(8));
    done.completed = true;
    StoreTask untitled = storeTask("untitled", at(9));
    untitled.title.clear();
    const QList<AgendaEntry> entries =
        AgendaReading::reminderEntries({storeTask("last-week", at(9, 0, -7)), storeTask("tomorrow", at(0, 0, 1)),
                                        dateOnly, readOnly, done, storeTask("no-due", QDateTime()), untitled},
                                       at(0, 0, 1));
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0], (AgendaEntry{"last-week", "last-week", at(9, 0, -7), std::nullopt, false, "Liste", true}));
    EXPECT_TRUE(entries[1].allDay);
    EXPECT_FALSE(entries[2].canComplete);
    EXPECT_EQ(entries[3].title, QString::fromUtf8("Adsız anımsatıcı"));
}

// Holds tasks and counts writes; only the task calls are used.
class TaskStore : public CalendarStore {
public:
    bool reachable() override { return true; }
    std::optional<QList<StoreEvent>> events(const QDateTime&, const QDateTime&) override { return {}; }
    std::optional<QList<StoreTask>> incompleteTasks() override { return {}; }
    QList<StoreCalendar> calendars(capabilities::CapabilityEntity) override { return {}; }
    std::optional<QString> createEvent(const QString&, const QString&, const QDateTime&, const QDateTime&,
                                       const QTimeZone&) override {
        return QStringLiteral("unused");
    }
    std::optional<QString> createReminder(const QString&, const QString&, const QDateTime&, const QTimeZone&) override {
        return QStringLiteral("unused");
    }
    std::optional<StoreTask> task(const QString& id) override {
        if (!stored || stored->itemId != id) return std::nullopt;
        return stored;
    }
    bool completeTask(const QString&, const QDateTime&) override {
        ++writes;
        return writeSucceeds;
    }

    std::optional<StoreTask> stored = storeTask("t", at(9));
    bool writeSucceeds = true;
    int writes = 0;
};

TEST(AgendaReadingTest, CompletionChecksInOrder) {
    using Error = ReminderCompletionError;
    const struct {
        const char* name;
        CapabilityKind kind;
        std::function<void(TaskStore&)> setUp;
        QList<bool> access;  // answers of the successive access checks
        std::optional<Error> result;
        int writes;
    } cases[] = {
        {"calendar kind", CapabilityKind::calendar, [](TaskStore&) {}, {true}, Error::unavailable, 0},
        {"no access", CapabilityKind::reminders, [](TaskStore&) {}, {false}, Error::permission, 0},
        {"missing", CapabilityKind::reminders, [](TaskStore& s) { s.stored.reset(); }, {true}, Error::missing, 0},
        {"read-only",
         CapabilityKind::reminders,
         [](TaskStore& s) { s.stored->listWritable = false; },
         {true},
         Error::readOnly,
         0},
        {"done elsewhere",
         CapabilityKind::reminders,
         [](TaskStore& s) { s.stored->completed = true; },
         {true},
         std::nullopt,
         0},
        {"access lost", CapabilityKind::reminders, [](TaskStore&) {}, {true, false}, Error::permission, 0},
        {"written", CapabilityKind::reminders, [](TaskStore&) {}, {true, true}, std::nullopt, 1},
        {"write fails",
         CapabilityKind::reminders,
         [](TaskStore& s) { s.writeSucceeds = false; },
         {true, true, true},
         Error::saveFailed,
         1},
        {"write fails without access",
         CapabilityKind::reminders,
         [](TaskStore& s) { s.writeSucceeds = false; },
         {true, true, false},
         Error::permission,
         1},
    };
    for (const auto& c : cases) {
        TaskStore store;
        c.setUp(store);
        QList<bool> answers = c.access;
        const auto allowed = [&answers] { return answers.isEmpty() ? true : answers.takeFirst(); };
        EXPECT_EQ(AgendaReading::completeReminder(store, c.kind, allowed, "t", at(12)), c.result) << c.name;
        EXPECT_EQ(store.writes, c.writes) << c.name;
    }
}

}  // namespace
}  // namespace tavlo::agenda
