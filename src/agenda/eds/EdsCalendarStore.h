#pragma once

#include <QHash>
#include <QSet>
#include <functional>

#include "agenda/CalendarStore.h"

typedef struct _ECalClient ECalClient;
typedef struct _ESource ESource;
typedef struct _ESourceRegistry ESourceRegistry;
typedef struct _GMainContext GMainContext;
typedef struct _ICalComponent ICalComponent;
typedef struct _ICalTimezone ICalTimezone;

namespace tavlo::agenda {

// The calendars and task lists of Evolution Data Server, the store the
// desktop's calendar and task applications share. Made, used and destroyed on
// one worker thread: it gives that thread a GLib main context of its own and
// drains it before each call, so that sources added or removed elsewhere are
// known before they are used.
class EdsCalendarStore : public CalendarStore {
public:
    EdsCalendarStore();
    ~EdsCalendarStore() override;
    EdsCalendarStore(const EdsCalendarStore&) = delete;
    EdsCalendarStore& operator=(const EdsCalendarStore&) = delete;

    bool reachable() override;
    std::optional<QList<StoreEvent>> events(const QDateTime& from, const QDateTime& to) override;
    std::optional<QList<StoreTask>> incompleteTasks() override;
    QList<StoreCalendar> calendars(capabilities::CapabilityEntity entity) override;
    std::optional<QString> createEvent(const QString& calendarId, const QString& title, const QDateTime& start,
                                       const QDateTime& end, const QTimeZone& zone) override;
    std::optional<QString> createReminder(const QString& calendarId, const QString& title, const QDateTime& due,
                                          const QTimeZone& zone) override;
    std::optional<StoreTask> task(const QString& itemId) override;
    bool completeTask(const QString& itemId, const QDateTime& now) override;

private:
    // The registry, connected on first use; null while the service does not answer.
    ESourceRegistry* registry();
    // An open client of the source, kept for later calls; null when it cannot be opened.
    ECalClient* client(ESource* source, capabilities::CapabilityEntity entity);
    // The user's own addresses: the calendar's and every mail identity's, lower case.
    QSet<QString> userAddresses(ECalClient* client);
    // The writable source of `entity` with this id, with an open client; null otherwise.
    ECalClient* writableClient(const QString& id, capabilities::CapabilityEntity entity, QString& error);
    void drainContext();
    // Sets what every new item carries (id, title, stamp), lets `fill` add the
    // rest, and stores it. The item's times (`moments`) are written in `zone`, or
    // in UTC where the calendar would keep `zone` with other offsets; `fill` is
    // given the zone written, both as the calendar's and as Qt's.
    using Fill = std::function<void(ICalComponent* item, ICalTimezone* icalzone, const QTimeZone& zone)>;
    std::optional<QString> create(const QString& calendarId, capabilities::CapabilityEntity entity,
                                  const QString& title, const QTimeZone& zone, const QList<QDateTime>& moments,
                                  const Fill& fill);

    GMainContext* context_;
    ESourceRegistry* registry_ = nullptr;
    QHash<QString, ECalClient*> clients_;
};

}  // namespace tavlo::agenda
