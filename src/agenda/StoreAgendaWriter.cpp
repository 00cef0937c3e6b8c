#include "agenda/StoreAgendaWriter.h"

#include <QTimeZone>

#include "core/Clock.h"

namespace tavlo::agenda {
namespace {

capabilities::CapabilityEntity entityOf(MokuCreationKind kind) {
    return kind == MokuCreationKind::event ? capabilities::CapabilityEntity::event
                                           : capabilities::CapabilityEntity::reminder;
}

QList<MokuWritableCalendar> writable(const QList<StoreCalendar>& calendars) {
    QList<MokuWritableCalendar> found;
    for (const StoreCalendar& calendar : calendars) {
        if (!calendar.writable) continue;
        const QString title = calendar.accountTitle.isEmpty()
                                  ? calendar.title
                                  : calendar.title + QStringLiteral(" · ") + calendar.accountTitle;
        found.append({calendar.id, title, calendar.isDefault});
    }
    return found;
}

}  // namespace

StoreAgendaWriter::StoreAgendaWriter(core::Clock& clock, CalendarThread::Factory factory, QObject* parent)
    : MokuAgendaWriter(parent),
      clock_(clock),
      thread_(std::move(factory)),
      reachability_(this, thread_, [this] { emit accessChanged(); }) {}

bool StoreAgendaWriter::allowed(MokuCreationKind) {
    if (reachability_.known() != true) reachability_.check();
    return reachability_.known() == true;
}

void StoreAgendaWriter::request(MokuCreationKind, std::function<void(bool)> completion) {
    thread_.run(
        this, [](CalendarStore& store) { return store.reachable(); },
        [this, completion = std::move(completion)](bool reachable) {
            reachability_.record(reachable);
            completion(reachable);
        });
}

void StoreAgendaWriter::calendars(MokuCreationKind kind, std::function<void(QList<MokuWritableCalendar>)> completion) {
    if (reachability_.known() != true) {
        completion({});
        return;
    }
    const capabilities::CapabilityEntity entity = entityOf(kind);
    thread_.run(
        this, [entity](CalendarStore& store) { return writable(store.calendars(entity)); },
        [completion = std::move(completion)](QList<MokuWritableCalendar> calendars) { completion(calendars); });
}

void StoreAgendaWriter::save(const MokuCreationDraft& draft, std::function<void(std::optional<QString>)> completion) {
    if (draft.validation(clock_.now())) {
        completion(QStringLiteral("the draft does not validate"));
        return;
    }
    if (!allowed(draft.kind)) {
        completion(QStringLiteral("writing is not allowed"));
        return;
    }
    const QTimeZone zone = QTimeZone::systemTimeZone();
    thread_.run(
        this,
        [draft, zone](CalendarStore& store) -> std::optional<QString> {
            const QString title = draft.title.trimmed();
            if (draft.kind == MokuCreationKind::reminder)
                return store.createReminder(draft.calendarID, title, draft.start, zone);
            return store.createEvent(draft.calendarID, title, draft.start, draft.end, zone);
        },
        [completion = std::move(completion)](std::optional<QString> failure) { completion(failure); });
}

}  // namespace tavlo::agenda
