#include "agenda/eds/EdsCalendarStore.h"

// GLib names a struct member after the Qt keyword.
#pragma push_macro("signals")
#undef signals
#include <libecal/libecal.h>
#pragma pop_macro("signals")

#include <algorithm>

#include "agenda/AgendaLogging.h"

namespace tavlo::agenda {
namespace {

using capabilities::CapabilityEntity;

// Owns one reference to a GObject.
template <typename T>
class Ref {
public:
    explicit Ref(T* object = nullptr) : object_(object) {}
    ~Ref() {
        if (object_) g_object_unref(object_);
    }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    T* get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_;
};

class Error {
public:
    ~Error() { g_clear_error(&error_); }
    GError** out() { return &error_; }
    QString message() const { return error_ ? QString::fromUtf8(error_->message) : QString(); }

private:
    GError* error_ = nullptr;
};

class SourceList {
public:
    explicit SourceList(GList* list) : list_(list) {}
    ~SourceList() { g_list_free_full(list_, g_object_unref); }
    SourceList(const SourceList&) = delete;
    SourceList& operator=(const SourceList&) = delete;
    QList<ESource*> sources() const {
        QList<ESource*> all;
        for (GList* item = list_; item; item = item->next) all.append(static_cast<ESource*>(item->data));
        return all;
    }

private:
    GList* list_;
};

const char* extensionName(CapabilityEntity entity) {
    return entity == CapabilityEntity::event ? E_SOURCE_EXTENSION_CALENDAR : E_SOURCE_EXTENSION_TASK_LIST;
}

QString text(const gchar* value) {
    return value ? QString::fromUtf8(value) : QString();
}

// The zone of the same name, else UTC.
ICalTimezone* icalZone(const QTimeZone& zone) {
    ICalTimezone* builtin = i_cal_timezone_get_builtin_timezone(zone.id().constData());
    return builtin ? builtin : i_cal_timezone_get_utc_timezone();
}

// Whether the calendar keeps the zone it was given with the offsets Qt knows at these moments.
bool keepsOffsets(ECalClient* calendar, ICalTimezone* given, const QTimeZone& zone, const QList<QDateTime>& moments) {
    ICalTimezone* kept = nullptr;
    if (!e_cal_client_get_timezone_sync(calendar, i_cal_timezone_get_tzid(given), &kept, nullptr, nullptr) || !kept)
        return false;
    return std::all_of(moments.begin(), moments.end(), [&](const QDateTime& moment) {
        Ref<ICalTime> time(
            i_cal_time_new_from_timet_with_zone(moment.toSecsSinceEpoch(), 0, i_cal_timezone_get_utc_timezone()));
        gint daylight = 0;
        return i_cal_timezone_get_utc_offset_of_utc_time(kept, time.get(), &daylight) == zone.offsetFromUtc(moment);
    });
}

// The zone Qt reads local times in, so that both sides agree on floating times.
ICalTimezone* systemZone() {
    return icalZone(QTimeZone::systemTimeZone());
}

// The zone of a TZID, asking the calendar for ones it keeps itself.
ICalTimezone* zoneOf(ECalClient* client, ICalProperty* property) {
    Ref<ICalParameter> tzid(i_cal_property_get_first_parameter(property, I_CAL_TZID_PARAMETER));
    if (!tzid) return nullptr;
    ICalTimezone* zone = nullptr;
    if (e_cal_client_get_timezone_sync(client, i_cal_parameter_get_tzid(tzid.get()), &zone, nullptr, nullptr))
        return zone;
    return nullptr;
}

// A date-only value is the start of that day here; a floating time is read in the system's zone.
QDateTime toDateTime(ICalTime* time, ICalTimezone* zone) {
    if (!time || i_cal_time_is_null_time(time)) return {};
    if (i_cal_time_is_date(time)) {
        gint year = 0, month = 0, day = 0;
        i_cal_time_get_date(time, &year, &month, &day);
        return QDate(year, month, day).startOfDay(QTimeZone::systemTimeZone()).toUTC();
    }
    ICalTimezone* used = i_cal_time_is_utc(time) ? i_cal_timezone_get_utc_timezone() : i_cal_time_get_timezone(time);
    if (!used) used = zone ? zone : systemZone();
    return QDateTime::fromSecsSinceEpoch(i_cal_time_as_timet_with_zone(time, used), QTimeZone::utc());
}

// The wall-clock time in `zone`, carrying the zone so that it is written with its TZID.
ICalTime* icalTime(const QDateTime& date, ICalTimezone* zone) {
    ICalTime* time = i_cal_time_new_from_timet_with_zone(date.toSecsSinceEpoch(), 0, zone);
    i_cal_time_set_timezone(time, zone);
    return time;
}

// A client's read-only flag follows the backend through notices this thread's context delivers later, so one
// may still hold a value from before the backend had opened. Before a calendar is taken for read-only, its
// backend is asked.
bool backendWritable(ECalClient* client) {
    if (!e_client_is_readonly(E_CLIENT(client))) return true;
    Error error;
    if (!e_client_retrieve_properties_sync(E_CLIENT(client), nullptr, error.out())) {
        qCWarning(lcAgenda) << "The calendar's properties cannot be read:" << error.message();
        return false;
    }
    return !e_client_is_readonly(E_CLIENT(client));
}

bool isCompleted(ICalComponent* component) {
    if (i_cal_component_get_status(component) == I_CAL_STATUS_COMPLETED) return true;
    Ref<ICalProperty> completed(i_cal_component_get_first_property(component, I_CAL_COMPLETED_PROPERTY));
    return static_cast<bool>(completed);
}

StoreTask taskOf(ECalClient* client, ICalComponent* component, const QString& listTitle, bool writable) {
    StoreTask task;
    task.itemId = text(i_cal_component_get_uid(component));
    task.title = text(i_cal_component_get_summary(component));
    task.listTitle = listTitle;
    task.listWritable = writable;
    task.completed = isCompleted(component);
    Ref<ICalProperty> dueProperty(i_cal_component_get_first_property(component, I_CAL_DUE_PROPERTY));
    if (dueProperty) {
        Ref<ICalTime> due(i_cal_property_get_due(dueProperty.get()));
        task.dueIsDate = due && i_cal_time_is_date(due.get());
        task.due = toDateTime(due.get(), zoneOf(client, dueProperty.get()));
    }
    return task;
}

struct InstanceReading {
    QString calendarTitle;
    QSet<QString> userAddresses;
    QDateTime from;
    QDateTime to;
    QList<StoreEvent>* events;
};

// Whether the occurrence shares a moment with [from, to); one without length counts at its start.
bool overlaps(const StoreEvent& event, const QDateTime& from, const QDateTime& to) {
    if (!event.start.isValid()) return false;
    if (event.start >= to) return false;
    return event.end.isValid() && event.end > event.start ? event.end > from : event.start >= from;
}

bool hasProperty(ICalComponent* component, ICalPropertyKind kind) {
    Ref<ICalProperty> property(i_cal_component_get_first_property(component, kind));
    return static_cast<bool>(property);
}

bool declinedBy(ICalComponent* component, const QSet<QString>& addresses) {
    for (ICalProperty* raw = i_cal_component_get_first_property(component, I_CAL_ATTENDEE_PROPERTY); raw;
         raw = i_cal_component_get_next_property(component, I_CAL_ATTENDEE_PROPERTY)) {
        Ref<ICalProperty> attendee(raw);
        QString address = text(i_cal_property_get_attendee(attendee.get())).toLower();
        if (address.startsWith(QStringLiteral("mailto:"))) address = address.mid(7);
        if (!addresses.contains(address)) continue;
        Ref<ICalParameter> status(i_cal_property_get_first_parameter(attendee.get(), I_CAL_PARTSTAT_PARAMETER));
        if (status && i_cal_parameter_get_partstat(status.get()) == I_CAL_PARTSTAT_DECLINED) return true;
    }
    return false;
}

gboolean addInstance(ICalComponent* component, ICalTime* start, ICalTime* end, gpointer data, GCancellable*, GError**) {
    auto* reading = static_cast<InstanceReading*>(data);
    StoreEvent event;
    event.itemId = text(i_cal_component_get_uid(component));
    event.title = text(i_cal_component_get_summary(component));
    event.calendarTitle = reading->calendarTitle;
    event.cancelled = i_cal_component_get_status(component) == I_CAL_STATUS_CANCELLED;
    event.declinedByUser = declinedBy(component, reading->userAddresses);
    // The expansion invents an end for items that have none; such items stay without one.
    if (hasProperty(component, I_CAL_DTSTART_PROPERTY)) event.start = toDateTime(start, nullptr);
    if (hasProperty(component, I_CAL_DTEND_PROPERTY) || hasProperty(component, I_CAL_DURATION_PROPERTY))
        event.end = toDateTime(end, nullptr);
    event.allDay = start && i_cal_time_is_date(start);
    if (overlaps(event, reading->from, reading->to)) reading->events->append(event);
    return TRUE;
}

}  // namespace

EdsCalendarStore::EdsCalendarStore() : context_(g_main_context_new()) {
    g_main_context_push_thread_default(context_);
}

EdsCalendarStore::~EdsCalendarStore() {
    for (ECalClient* client : std::as_const(clients_)) g_object_unref(client);
    if (registry_) g_object_unref(registry_);
    drainContext();
    g_main_context_pop_thread_default(context_);
    g_main_context_unref(context_);
}

void EdsCalendarStore::drainContext() {
    while (g_main_context_iteration(context_, FALSE)) {
    }
}

ESourceRegistry* EdsCalendarStore::registry() {
    drainContext();
    if (registry_) return registry_;
    Error error;
    registry_ = e_source_registry_new_sync(nullptr, error.out());
    if (!registry_) qCWarning(lcAgenda) << "The calendar registry does not answer:" << error.message();
    return registry_;
}

bool EdsCalendarStore::reachable() {
    return registry() != nullptr;
}

ECalClient* EdsCalendarStore::client(ESource* source, CapabilityEntity entity) {
    const QString uid = text(e_source_get_uid(source));
    if (ECalClient* open = clients_.value(uid)) return open;
    Error error;
    const ECalClientSourceType type =
        entity == CapabilityEntity::event ? E_CAL_CLIENT_SOURCE_TYPE_EVENTS : E_CAL_CLIENT_SOURCE_TYPE_TASKS;
    // Local calendars answer at once; any other wait makes every open take that long.
    EClient* opened = e_cal_client_connect_sync(source, type, static_cast<guint32>(-1), nullptr, error.out());
    if (!opened) {
        qCWarning(lcAgenda) << "Calendar" << text(e_source_get_display_name(source))
                            << "cannot be opened:" << error.message();
        return nullptr;
    }
    auto* calendar = E_CAL_CLIENT(opened);
    e_cal_client_set_default_timezone(calendar, systemZone());
    clients_.insert(uid, calendar);
    return calendar;
}

QSet<QString> EdsCalendarStore::userAddresses(ECalClient* client) {
    QSet<QString> addresses;
    gchar* own = nullptr;
    if (e_client_get_backend_property_sync(E_CLIENT(client), E_CAL_BACKEND_PROPERTY_CAL_EMAIL_ADDRESS, &own, nullptr,
                                           nullptr) &&
        own && *own)
        addresses.insert(text(own).toLower());
    g_free(own);
    const SourceList identities(e_source_registry_list_sources(registry_, E_SOURCE_EXTENSION_MAIL_IDENTITY));
    for (ESource* identity : identities.sources()) {
        auto* extension =
            static_cast<ESourceMailIdentity*>(e_source_get_extension(identity, E_SOURCE_EXTENSION_MAIL_IDENTITY));
        const QString address = text(e_source_mail_identity_get_address(extension)).toLower();
        if (!address.isEmpty()) addresses.insert(address);
    }
    return addresses;
}

std::optional<QList<StoreEvent>> EdsCalendarStore::events(const QDateTime& from, const QDateTime& to) {
    if (!registry()) return std::nullopt;
    QList<StoreEvent> events;
    // The calendar service's range filter reads times with a zone as if they
    // were UTC, which moves them by up to a day: it is asked a day wider on
    // each side, and the occurrences are placed by their resolved times.
    constexpr qint64 day = 24 * 3600;
    const SourceList calendars(e_source_registry_list_enabled(registry_, E_SOURCE_EXTENSION_CALENDAR));
    for (ESource* source : calendars.sources()) {
        ECalClient* calendar = client(source, CapabilityEntity::event);
        if (!calendar) continue;
        InstanceReading reading{text(e_source_get_display_name(source)), userAddresses(calendar), from, to, &events};
        e_cal_client_generate_instances_sync(calendar, from.toSecsSinceEpoch() - day, to.toSecsSinceEpoch() + day,
                                             nullptr, addInstance, &reading);
    }
    return events;
}

std::optional<QList<StoreTask>> EdsCalendarStore::incompleteTasks() {
    if (!registry()) return std::nullopt;
    QList<StoreTask> tasks;
    const SourceList lists(e_source_registry_list_enabled(registry_, E_SOURCE_EXTENSION_TASK_LIST));
    for (ESource* source : lists.sources()) {
        ECalClient* list = client(source, CapabilityEntity::reminder);
        if (!list) continue;
        GSList* components = nullptr;
        Error error;
        if (!e_cal_client_get_object_list_sync(list, "#t", &components, nullptr, error.out())) {
            qCWarning(lcAgenda) << "Tasks of" << text(e_source_get_display_name(source))
                                << "cannot be read:" << error.message();
            continue;
        }
        const QString title = text(e_source_get_display_name(source));
        const bool writable = backendWritable(list);
        for (GSList* item = components; item; item = item->next) {
            StoreTask task = taskOf(list, static_cast<ICalComponent*>(item->data), title, writable);
            if (!task.completed) tasks.append(task);
        }
        g_slist_free_full(components, g_object_unref);
    }
    return tasks;
}

QList<StoreCalendar> EdsCalendarStore::calendars(CapabilityEntity entity) {
    if (!registry()) return {};
    Ref<ESource> fallback(entity == CapabilityEntity::event ? e_source_registry_ref_default_calendar(registry_)
                                                            : e_source_registry_ref_default_task_list(registry_));
    const QString defaultId = fallback ? text(e_source_get_uid(fallback.get())) : QString();
    QList<StoreCalendar> found;
    const SourceList sources(e_source_registry_list_enabled(registry_, extensionName(entity)));
    for (ESource* source : sources.sources()) {
        ECalClient* calendar = client(source, entity);
        StoreCalendar entry;
        entry.id = text(e_source_get_uid(source));
        entry.title = text(e_source_get_display_name(source));
        Ref<ESource> account(e_source_registry_ref_source(registry_, e_source_get_parent(source)));
        if (account) entry.accountTitle = text(e_source_get_display_name(account.get()));
        entry.writable = calendar && backendWritable(calendar);
        entry.isDefault = entry.id == defaultId;
        found.append(entry);
    }
    return found;
}

ECalClient* EdsCalendarStore::writableClient(const QString& id, CapabilityEntity entity, QString& error) {
    if (!registry()) {
        error = QStringLiteral("the calendar registry does not answer");
        return nullptr;
    }
    Ref<ESource> source(e_source_registry_ref_source(registry_, id.toUtf8().constData()));
    if (!source || !e_source_get_enabled(source.get()) ||
        !e_source_has_extension(source.get(), extensionName(entity))) {
        if (ECalClient* stale = clients_.take(id)) g_object_unref(stale);
        error = QStringLiteral("no such calendar: ") + id;
        return nullptr;
    }
    ECalClient* calendar = client(source.get(), entity);
    if (!calendar || !backendWritable(calendar)) {
        error = QStringLiteral("the calendar is read-only: ") + id;
        return nullptr;
    }
    return calendar;
}

std::optional<QString> EdsCalendarStore::create(const QString& calendarId, CapabilityEntity entity,
                                                const QString& title, const QTimeZone& zone,
                                                const QList<QDateTime>& moments, const Fill& fill) {
    QString problem;
    ECalClient* calendar = writableClient(calendarId, entity, problem);
    if (!calendar) return problem;
    ICalTimezone* icalzone = icalZone(zone);
    QTimeZone written = zone;
    Error error;
    if (icalzone != i_cal_timezone_get_utc_timezone()) {
        if (!e_cal_client_add_timezone_sync(calendar, icalzone, nullptr, error.out())) return error.message();
        // The service keeps some zones with other offsets (Etc/GMT-3 as GMT):
        // such items are written in UTC, which names the same moments.
        if (!keepsOffsets(calendar, icalzone, zone, moments)) icalzone = i_cal_timezone_get_utc_timezone();
    }
    if (icalzone == i_cal_timezone_get_utc_timezone()) written = QTimeZone::utc();

    Ref<ICalComponent> item(
        i_cal_component_new(entity == CapabilityEntity::event ? I_CAL_VEVENT_COMPONENT : I_CAL_VTODO_COMPONENT));
    gchar* uid = e_util_generate_uid();
    i_cal_component_set_uid(item.get(), uid);
    g_free(uid);
    i_cal_component_set_summary(item.get(), title.toUtf8().constData());
    Ref<ICalTime> stamp(i_cal_time_new_current_with_zone(i_cal_timezone_get_utc_timezone()));
    i_cal_component_set_dtstamp(item.get(), stamp.get());
    fill(item.get(), icalzone, written);
    if (!e_cal_client_create_object_sync(calendar, item.get(), E_CAL_OPERATION_FLAG_NONE, nullptr, nullptr,
                                         error.out()))
        return error.message();
    return std::nullopt;
}

std::optional<QString> EdsCalendarStore::createEvent(const QString& calendarId, const QString& title,
                                                     const QDateTime& start, const QDateTime& end,
                                                     const QTimeZone& zone) {
    return create(calendarId, CapabilityEntity::event, title, zone, {start, end},
                  [&](ICalComponent* event, ICalTimezone* icalzone, const QTimeZone&) {
                      Ref<ICalTime> startTime(icalTime(start, icalzone));
                      Ref<ICalTime> endTime(icalTime(end, icalzone));
                      i_cal_component_set_dtstart(event, startTime.get());
                      i_cal_component_set_dtend(event, endTime.get());
                  });
}

std::optional<QString> EdsCalendarStore::createReminder(const QString& calendarId, const QString& title,
                                                        const QDateTime& due, const QTimeZone& zone) {
    return create(calendarId, CapabilityEntity::reminder, title, zone, {due},
                  [&](ICalComponent* task, ICalTimezone* icalzone, const QTimeZone& written) {
                      // Due to the minute, as a wall-clock time in the zone it is written in.
                      const QDateTime local = due.toTimeZone(written);
                      Ref<ICalTime> dueTime(i_cal_time_new_null_time());
                      i_cal_time_set_date(dueTime.get(), local.date().year(), local.date().month(), local.date().day());
                      i_cal_time_set_time(dueTime.get(), local.time().hour(), local.time().minute(), 0);
                      i_cal_time_set_timezone(dueTime.get(), icalzone);
                      i_cal_component_set_due(task, dueTime.get());

                      Ref<ICalComponent> alarm(i_cal_component_new(I_CAL_VALARM_COMPONENT));
                      i_cal_component_take_property(alarm.get(), i_cal_property_new_action(I_CAL_ACTION_DISPLAY));
                      i_cal_component_take_property(alarm.get(),
                                                    i_cal_property_new_description(title.toUtf8().constData()));
                      Ref<ICalTrigger> trigger(i_cal_trigger_new_from_int(0));
                      Ref<ICalTime> moment(icalTime(due, i_cal_timezone_get_utc_timezone()));
                      i_cal_trigger_set_time(trigger.get(), moment.get());
                      ICalProperty* triggerProperty = i_cal_property_new_trigger(trigger.get());
                      i_cal_property_take_parameter(triggerProperty, i_cal_parameter_new_value(I_CAL_VALUE_DATETIME));
                      i_cal_component_take_property(alarm.get(), triggerProperty);
                      i_cal_component_add_component(task, alarm.get());
                  });
}

std::optional<StoreTask> EdsCalendarStore::task(const QString& itemId) {
    if (!registry()) return std::nullopt;
    const SourceList lists(e_source_registry_list_enabled(registry_, E_SOURCE_EXTENSION_TASK_LIST));
    for (ESource* source : lists.sources()) {
        ECalClient* list = client(source, CapabilityEntity::reminder);
        if (!list) continue;
        ICalComponent* found = nullptr;
        if (!e_cal_client_get_object_sync(list, itemId.toUtf8().constData(), nullptr, &found, nullptr, nullptr))
            continue;
        Ref<ICalComponent> component(found);
        return taskOf(list, found, text(e_source_get_display_name(source)), backendWritable(list));
    }
    return std::nullopt;
}

bool EdsCalendarStore::completeTask(const QString& itemId, const QDateTime& now) {
    if (!registry()) return false;
    const QByteArray uid = itemId.toUtf8();
    const SourceList lists(e_source_registry_list_enabled(registry_, E_SOURCE_EXTENSION_TASK_LIST));
    for (ESource* source : lists.sources()) {
        ECalClient* list = client(source, CapabilityEntity::reminder);
        ICalComponent* found = nullptr;
        if (!list || !e_cal_client_get_object_sync(list, uid.constData(), nullptr, &found, nullptr, nullptr)) continue;
        Ref<ICalComponent> task(found);
        i_cal_component_set_status(found, I_CAL_STATUS_COMPLETED);
        Ref<ICalTime> completed(icalTime(now, i_cal_timezone_get_utc_timezone()));
        i_cal_component_take_property(found, i_cal_property_new_completed(completed.get()));
        i_cal_component_take_property(found, i_cal_property_new_percentcomplete(100));
        Error error;
        if (e_cal_client_modify_object_sync(list, found, E_CAL_OBJ_MOD_THIS, E_CAL_OPERATION_FLAG_NONE, nullptr,
                                            error.out()))
            return true;
        qCWarning(lcAgenda) << "The task cannot be completed:" << error.message();
        return false;
    }
    return false;
}

}  // namespace tavlo::agenda
