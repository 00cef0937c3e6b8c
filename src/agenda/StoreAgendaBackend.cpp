#include "agenda/StoreAgendaBackend.h"

#include <QTimeZone>

#include "agenda/AgendaReading.h"
#include "core/Clock.h"
#include "core/Localization.h"

namespace tavlo::agenda {

using capabilities::CapabilityAccess;
using capabilities::CapabilityKind;

namespace {

struct Reading {
    bool reachable = false;
    std::optional<QList<AgendaEntry>> entries;
};

}  // namespace

StoreAgendaBackend::StoreAgendaBackend(CapabilityKind kind, core::Clock& clock, CalendarThread::Factory factory,
                                       QObject* parent)
    : AgendaBackend(parent),
      kind_(kind),
      clock_(clock),
      thread_(std::move(factory)),
      reachability_(this, thread_, [this] { emit changed(); }) {}

CapabilityAccess StoreAgendaBackend::knownAccess() const {
    const std::optional<bool> reachable = reachability_.known();
    if (!reachable) return CapabilityAccess::notRequested;
    return *reachable ? CapabilityAccess::allowed : CapabilityAccess::restricted;
}

CapabilityAccess StoreAgendaBackend::access() {
    if (knownAccess() != CapabilityAccess::allowed) reachability_.check();
    return knownAccess();
}

void StoreAgendaBackend::request(RequestCompletion completion) {
    thread_.run(
        this, [](CalendarStore& store) { return store.reachable(); },
        [this, completion = std::move(completion)](bool reachable) {
            reachability_.record(reachable);
            std::optional<QString> error;
            if (!reachable)
                error =
                    core::localized("İzin isteği tamamlanamadı. Masaüstü ayarlarından erişimi kontrol edebilirsin.");
            completion(reachable, error);
        });
}

void StoreAgendaBackend::fetch(const QDateTime& now, FetchCompletion completion) {
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDate day = now.toTimeZone(zone).date();
    const QDateTime dayStart = day.startOfDay(zone);
    const QDateTime dayEnd = day.addDays(1).startOfDay(zone);
    const bool reminders = kind_ == CapabilityKind::reminders;
    const bool allowed = knownAccess() == CapabilityAccess::allowed;
    thread_.run(
        this,
        [=](CalendarStore& store) {
            Reading reading;
            if (!allowed || !(reading.reachable = store.reachable())) return reading;
            if (reminders) {
                // Without a day the upper bound stays open as well.
                std::optional<QDateTime> dueBefore;
                if (dayEnd.isValid()) dueBefore = dayEnd;
                if (auto tasks = store.incompleteTasks())
                    reading.entries = AgendaReading::reminderEntries(*tasks, dueBefore);
            } else if (dayStart.isValid() && dayEnd.isValid()) {
                if (auto events = store.events(dayStart, dayEnd))
                    reading.entries = AgendaReading::eventEntries(*events);
            }
            return reading;
        },
        [this, allowed, completion = std::move(completion)](Reading reading) {
            if (allowed && !reading.reachable) reachability_.record(false);
            completion(reading.entries);
        });
}

void StoreAgendaBackend::completeReminder(const QString& id, CompleteCompletion completion) {
    const CapabilityKind kind = kind_;
    const bool allowed = knownAccess() == CapabilityAccess::allowed;
    const QDateTime now = clock_.now();
    thread_.run(
        this,
        [=](CalendarStore& store) {
            bool first = true;
            // The first check is the state the caller saw; later ones ask the store again.
            const auto stillAllowed = [&] {
                if (std::exchange(first, false)) return allowed;
                return store.reachable();
            };
            return AgendaReading::completeReminder(store, kind, stillAllowed, id, now);
        },
        [completion = std::move(completion)](std::optional<ReminderCompletionError> error) { completion(error); });
}

}  // namespace tavlo::agenda
