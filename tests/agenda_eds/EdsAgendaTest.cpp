#include <gtest/gtest.h>

#include <QTest>
#include <QTimeZone>

#include "agenda/EdsCalendarModule.h"
#include "agenda/StoreAgendaBackend.h"
#include "agenda/StoreAgendaWriter.h"
#include "core/Clock.h"

// GLib names a struct member after the Qt keyword.
#pragma push_macro("signals")
#undef signals
#include <libecal/libecal.h>
#pragma pop_macro("signals")

namespace tavlo::agenda {
namespace {

using capabilities::CapabilityKind;
constexpr int kWait = 30'000;

CalendarThread::Factory eds() {
    return makeEdsCalendarStore;
}

// Calls the main-thread completion API and waits for its one answer.
template <typename Result, typename Call>
Result waitFor(Call call) {
    std::optional<Result> result;
    call([&](Result value) { result = std::move(value); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, kWait));
    return result.value_or(Result());
}

// The test's own view of the store, outside the code under test.
class Registry {
public:
    Registry() : registry_(e_source_registry_new_sync(nullptr, nullptr)) {}
    ~Registry() { g_object_unref(registry_); }

    ECalClient* builtin(CapabilityKind kind) {
        ESource* source = kind == CapabilityKind::calendar ? e_source_registry_ref_builtin_calendar(registry_)
                                                           : e_source_registry_ref_builtin_task_list(registry_);
        EClient* client = e_cal_client_connect_sync(
            source, kind == CapabilityKind::calendar ? E_CAL_CLIENT_SOURCE_TYPE_EVENTS : E_CAL_CLIENT_SOURCE_TYPE_TASKS,
            static_cast<guint32>(-1), nullptr, nullptr);
        g_object_unref(source);
        return E_CAL_CLIENT(client);
    }

    // Stores raw iCalendar text in the built-in calendar.
    void createEvent(const char* ical) {
        ECalClient* client = builtin(CapabilityKind::calendar);
        ICalComponent* component = i_cal_component_new_from_string(ical);
        ASSERT_TRUE(component);
        ASSERT_TRUE(
            e_cal_client_create_object_sync(client, component, E_CAL_OPERATION_FLAG_NONE, nullptr, nullptr, nullptr));
        g_object_unref(component);
        g_object_unref(client);
    }

    // The first stored item of the kind whose summary is `title`, as iCalendar text.
    QString itemText(CapabilityKind kind, const QString& title) {
        ECalClient* client = builtin(kind);
        GSList* components = nullptr;
        e_cal_client_get_object_list_sync(client, "#t", &components, nullptr, nullptr);
        QString text;
        for (GSList* item = components; item; item = item->next) {
            auto* component = static_cast<ICalComponent*>(item->data);
            if (QString::fromUtf8(i_cal_component_get_summary(component)) != title) continue;
            gchar* raw = i_cal_component_as_ical_string(component);
            text = QString::fromUtf8(raw).remove(QStringLiteral("\r"));
            g_free(raw);
        }
        g_slist_free_full(components, g_object_unref);
        g_object_unref(client);
        return text;
    }

    // A new local calendar; returns its id.
    QString addCalendar(const char* name) {
        ESource* source = e_source_new(nullptr, nullptr, nullptr);
        e_source_set_display_name(source, name);
        e_source_set_parent(source, "local-stub");
        auto* extension = static_cast<ESourceBackend*>(e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR));
        e_source_backend_set_backend_name(extension, "local");
        GError* error = nullptr;
        EXPECT_TRUE(e_source_registry_commit_source_sync(registry_, source, nullptr, &error))
            << (error ? error->message : "");
        g_clear_error(&error);
        const QString id = QString::fromUtf8(e_source_get_uid(source));
        g_object_unref(source);
        return id;
    }

    // The user's own mail address, as mail settings keep it.
    void addIdentity(const char* address) {
        ESource* source = e_source_new(nullptr, nullptr, nullptr);
        e_source_set_display_name(source, address);
        auto* identity =
            static_cast<ESourceMailIdentity*>(e_source_get_extension(source, E_SOURCE_EXTENSION_MAIL_IDENTITY));
        e_source_mail_identity_set_address(identity, address);
        EXPECT_TRUE(e_source_registry_commit_source_sync(registry_, source, nullptr, nullptr));
        g_object_unref(source);
    }

    void remove(const QString& id) {
        ESource* source = e_source_registry_ref_source(registry_, id.toUtf8().constData());
        ASSERT_TRUE(source);
        EXPECT_TRUE(e_source_remove_sync(source, nullptr, nullptr));
        g_object_unref(source);
    }

private:
    ESourceRegistry* registry_;
};

class EdsAgendaTest : public ::testing::Test {
protected:
    EdsAgendaTest() {
        clock.setNow(QDateTime::currentDateTimeUtc());
        EXPECT_TRUE(QTest::qWaitFor([&] { return writer.allowed(MokuCreationKind::event); }, kWait));
    }

    // The tests share one store: each works on a day of its own in the future.
    void useDay(int daysAhead) {
        day = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone::systemTimeZone()).date().addDays(daysAhead);
    }

    QDateTime local(int hour, int minute = 0, int daysLater = 0) const {
        return QDateTime(day.addDays(daysLater), QTime(hour, minute), QTimeZone::systemTimeZone()).toUTC();
    }

    QList<MokuWritableCalendar> calendars(MokuCreationKind kind) {
        return waitFor<QList<MokuWritableCalendar>>([&](auto done) { writer.calendars(kind, done); });
    }

    std::optional<QString> save(const MokuCreationDraft& draft) {
        return waitFor<std::optional<QString>>([&](auto done) { writer.save(draft, done); });
    }

    std::optional<QList<AgendaEntry>> read(StoreAgendaBackend& backend, const QDateTime& now) {
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return backend.access() == capabilities::CapabilityAccess::allowed; }, kWait));
        return waitFor<std::optional<QList<AgendaEntry>>>([&](auto done) { backend.fetch(now, done); });
    }

    // Runs `work` with a store of the test's own on its worker thread.
    template <typename Result>
    Result onStore(std::function<Result(CalendarStore&)> work) {
        return waitFor<Result>([&](auto done) { direct.run(&context, std::move(work), done); });
    }

    core::FakeClock clock;
    QObject context;
    CalendarThread direct{eds()};
    QDate day;
    StoreAgendaWriter writer{clock, eds()};
    StoreAgendaBackend events{CapabilityKind::calendar, clock, eds()};
    StoreAgendaBackend reminders{CapabilityKind::reminders, clock, eds()};
    Registry registry;
};

TEST_F(EdsAgendaTest, AnEventIsWrittenWithItsZoneAndReadBack) {
    useDay(2);
    const QList<MokuWritableCalendar> writable = calendars(MokuCreationKind::event);
    ASSERT_FALSE(writable.isEmpty());
    const auto chosen = std::find_if(writable.begin(), writable.end(), [](auto& c) { return c.isDefault; });
    ASSERT_NE(chosen, writable.end());

    const MokuCreationDraft draft{QUuid::createUuid(), MokuCreationKind::event, QStringLiteral("  Diş hekimi  "),
                                  local(10),           local(11, 30),           chosen->id};
    ASSERT_EQ(save(draft), std::nullopt);

    const auto entries = read(events, local(8));
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1);
    const AgendaEntry& entry = entries->first();
    EXPECT_EQ(entry.title, QString::fromUtf8("Diş hekimi"));
    EXPECT_EQ(entry.start, local(10));
    EXPECT_EQ(entry.end, local(11, 30));
    EXPECT_FALSE(entry.allDay);
    EXPECT_FALSE(entry.canComplete);
    EXPECT_TRUE(chosen->title.startsWith(entry.source)) << chosen->title.toStdString();
    EXPECT_TRUE(entry.id.endsWith(QStringLiteral(":%1.0").arg(local(10).toSecsSinceEpoch())));

    const QString stored = registry.itemText(CapabilityKind::calendar, QString::fromUtf8("Diş hekimi"));
    // The program runs in Istanbul (see CMakeLists.txt).
    EXPECT_TRUE(stored.contains("DTSTART;TZID=")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("Istanbul")) << stored.toStdString();
}

TEST_F(EdsAgendaTest, AReminderIsWrittenToTheMinuteWithOneAlarmAndCanBeCompleted) {
    useDay(4);
    const QList<MokuWritableCalendar> lists = calendars(MokuCreationKind::reminder);
    ASSERT_FALSE(lists.isEmpty());
    const MokuCreationDraft draft{QUuid::createUuid(),
                                  MokuCreationKind::reminder,
                                  QStringLiteral("Faturayı öde"),
                                  local(9, 15).addSecs(42),
                                  local(9, 15),
                                  lists.first().id};
    ASSERT_EQ(save(draft), std::nullopt);

    const QString stored = registry.itemText(CapabilityKind::reminders, QString::fromUtf8("Faturayı öde"));
    EXPECT_EQ(stored.count("BEGIN:VALARM"), 1) << stored.toStdString();
    EXPECT_TRUE(stored.contains("TRIGGER;VALUE=DATE-TIME:" +
                                local(9, 15).addSecs(42).toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"))))
        << stored.toStdString();

    auto entries = read(reminders, local(8));
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1);
    const AgendaEntry entry = entries->first();
    EXPECT_EQ(entry.title, QString::fromUtf8("Faturayı öde"));
    EXPECT_EQ(entry.start, local(9, 15));  // seconds dropped
    EXPECT_EQ(entry.end, std::nullopt);
    EXPECT_FALSE(entry.allDay);
    EXPECT_TRUE(entry.canComplete);

    // Due after the day read: not listed.
    EXPECT_TRUE(read(reminders, local(8).addDays(-1))->isEmpty());

    const auto failure =
        waitFor<std::optional<ReminderCompletionError>>([&](auto done) { reminders.completeReminder(entry.id, done); });
    EXPECT_EQ(failure, std::nullopt);
    EXPECT_TRUE(read(reminders, local(8))->isEmpty());
    // Completing it again finds it done already.
    EXPECT_EQ(
        waitFor<std::optional<ReminderCompletionError>>([&](auto done) { reminders.completeReminder(entry.id, done); }),
        std::nullopt);
    EXPECT_EQ(waitFor<std::optional<ReminderCompletionError>>(
                  [&](auto done) { reminders.completeReminder(QStringLiteral("nope"), done); }),
              ReminderCompletionError::missing);
}

TEST_F(EdsAgendaTest, RepeatsAreExpandedAndCancelledOrDateOnlyItemsReadAsTheyShould) {
    useDay(6);
    const QString date = day.toString(QStringLiteral("yyyyMMdd"));
    const QString yesterday = day.addDays(-1).toString(QStringLiteral("yyyyMMdd"));
    registry.createEvent(QStringLiteral("BEGIN:VEVENT\nUID:daily\nDTSTAMP:20250101T000000Z\nSUMMARY:Yürüyüş\n"
                                        "DTSTART:%1T060000Z\nDTEND:%1T070000Z\nRRULE:FREQ=DAILY;COUNT=5\nEND:VEVENT\n")
                             .arg(yesterday)
                             .toUtf8());
    registry.createEvent(QStringLiteral("BEGIN:VEVENT\nUID:cancelled\nDTSTAMP:20250101T000000Z\nSUMMARY:İptal\n"
                                        "STATUS:CANCELLED\nDTSTART:%1T080000Z\nDTEND:%1T090000Z\nEND:VEVENT\n")
                             .arg(date)
                             .toUtf8());
    registry.createEvent(QStringLiteral("BEGIN:VEVENT\nUID:holiday\nDTSTAMP:20250101T000000Z\n"
                                        "DTSTART;VALUE=DATE:%1\nDTEND;VALUE=DATE:%2\nEND:VEVENT\n")
                             .arg(date, day.addDays(1).toString(QStringLiteral("yyyyMMdd")))
                             .toUtf8());

    const auto entries = read(events, local(12));
    ASSERT_TRUE(entries);
    QStringList titles;
    for (const AgendaEntry& entry : *entries) titles.append(entry.title);
    titles.sort();
    EXPECT_EQ(titles, (QStringList{QString::fromUtf8("Adsız etkinlik"), QString::fromUtf8("Yürüyüş")}));
    for (const AgendaEntry& entry : *entries) {
        if (entry.allDay) {
            EXPECT_EQ(entry.start, QDateTime(day, QTime(0, 0), QTimeZone::systemTimeZone()));
        } else {
            EXPECT_EQ(entry.start, QDateTime(day, QTime(6, 0), QTimeZone::utc()));
            EXPECT_EQ(entry.id, QStringLiteral("daily:%1.0").arg(entry.start.toSecsSinceEpoch()));
        }
    }
}

TEST_F(EdsAgendaTest, InvitationsTheUserDeclinedAreLeftOut) {
    useDay(14);
    registry.addIdentity("ben@example.org");
    const QString date = day.toString(QStringLiteral("yyyyMMdd"));
    const auto invitation = [&](const char* uid, const char* title, const char* answer) {
        registry.createEvent(
            QStringLiteral("BEGIN:VEVENT\nUID:%1\nDTSTAMP:20250101T000000Z\nSUMMARY:%2\n"
                           "DTSTART:%3T080000Z\nDTEND:%3T090000Z\n"
                           "ORGANIZER:mailto:sen@example.org\n"
                           "ATTENDEE;PARTSTAT=%4:mailto:Ben@Example.org\nEND:VEVENT\n")
                .arg(QString::fromLatin1(uid), QString::fromUtf8(title), date, QString::fromLatin1(answer))
                .toUtf8());
    };
    invitation("declined", "Reddedilen", "DECLINED");
    invitation("tentative", "Belki", "TENTATIVE");

    QStringList titles;
    // The reader learns of the new identity from the registry's signal.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            titles.clear();
            for (const AgendaEntry& entry : read(events, local(12)).value_or(QList<AgendaEntry>()))
                titles.append(entry.title);
            return !titles.contains(QString::fromUtf8("Reddedilen"));
        },
        kWait));
    EXPECT_EQ(titles, QStringList{"Belki"});
}

// The test runs in Istanbul and again in New York (see CMakeLists.txt).
TEST_F(EdsAgendaTest, TheDayHoldsEveryEventOfItsLocalHoursAndNothingOfItsNeighbours) {
    useDay(20);
    const QString calendar = calendars(MokuCreationKind::event).first().id;
    const QList<std::pair<QString, QDateTime>> saved{
        {QStringLiteral("Önceki akşam"), local(21, 30, -1)},
        {QStringLiteral("Gece yarısı"), local(0, 30)},
        {QStringLiteral("Öğle"), local(12)},
        {QStringLiteral("Gece"), local(23, 15)},
        {QStringLiteral("Sonraki gece"), local(0, 30, 1)},
    };
    for (const auto& [title, start] : saved) {
        const MokuCreationDraft draft{
            QUuid::createUuid(), MokuCreationKind::event, title, start, start.addSecs(30 * 60), calendar};
        ASSERT_EQ(save(draft), std::nullopt) << title.toStdString();
    }
    const auto entries = read(events, local(12));
    ASSERT_TRUE(entries);
    QStringList titles;
    for (const AgendaEntry& entry : *entries) titles.append(entry.title);
    titles.sort();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Gece"), QStringLiteral("Gece yarısı"), QStringLiteral("Öğle")}))
        << QTimeZone::systemTimeZone().id().toStdString();
}

TEST_F(EdsAgendaTest, AFixedOffsetZoneIsWrittenWithItsRealOffset) {
    useDay(22);
    const QTimeZone fixed("Etc/GMT-3");  // three hours ahead of UTC all year
    const QDateTime ten(day, QTime(10, 0), fixed);
    const QString calendar = calendars(MokuCreationKind::event).first().id;
    const QString list = calendars(MokuCreationKind::reminder).first().id;
    ASSERT_EQ(onStore<std::optional<QString>>([&](CalendarStore& store) {
                  return store.createEvent(calendar, QStringLiteral("Sabit saat"), ten, ten.addSecs(3600), fixed);
              }),
              std::nullopt);
    ASSERT_EQ(onStore<std::optional<QString>>([&](CalendarStore& store) {
                  return store.createReminder(list, QStringLiteral("Sabit anımsatıcı"), ten, fixed);
              }),
              std::nullopt);

    const auto stored = onStore<QList<StoreEvent>>([&](CalendarStore& store) {
        return store.events(ten.addSecs(-3600), ten.addSecs(3600)).value_or(QList<StoreEvent>());
    });
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().start, ten.toUTC());
    EXPECT_EQ(stored.first().end, ten.addSecs(3600).toUTC());
    const auto tasks = onStore<QList<StoreTask>>(
        [&](CalendarStore& store) { return store.incompleteTasks().value_or(QList<StoreTask>()); });
    const auto task = std::find_if(tasks.begin(), tasks.end(),
                                   [](const StoreTask& t) { return t.title == QStringLiteral("Sabit anımsatıcı"); });
    ASSERT_NE(task, tasks.end());
    EXPECT_EQ(task->due, ten.toUTC());
    // Another reader of the calendar sees the same moment.
    const QString utc = ten.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    EXPECT_TRUE(registry.itemText(CapabilityKind::calendar, QStringLiteral("Sabit saat")).contains("DTSTART:" + utc));
    EXPECT_TRUE(
        registry.itemText(CapabilityKind::reminders, QStringLiteral("Sabit anımsatıcı")).contains("DUE:" + utc));
}

TEST_F(EdsAgendaTest, SavingIntoADeletedCalendarFails) {
    useDay(12);  // after the repeats of the test before
    const QString id = registry.addCalendar("Geçici");
    const auto listed = [&] {
        const auto all = calendars(MokuCreationKind::event);
        return std::any_of(all.begin(), all.end(), [&](auto& c) { return c.id == id; });
    };
    ASSERT_TRUE(QTest::qWaitFor(listed, kWait));
    registry.remove(id);
    // The writer learns of the removal from the registry's signal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listed(); }, kWait));

    const MokuCreationDraft draft{
        QUuid::createUuid(), MokuCreationKind::event, QStringLiteral("Kaybolan"), local(10), local(11), id};
    EXPECT_TRUE(save(draft).has_value());
    const auto entries = read(events, local(8));
    ASSERT_TRUE(entries);
    EXPECT_TRUE(entries->isEmpty());

    // A reminder list is no place for an event either.
    const MokuCreationDraft wrongKind{QUuid::createUuid(),
                                      MokuCreationKind::event,
                                      QStringLiteral("Yanlış"),
                                      local(10),
                                      local(11),
                                      calendars(MokuCreationKind::reminder).first().id};
    EXPECT_TRUE(save(wrongKind).has_value());
}

}  // namespace
}  // namespace tavlo::agenda
