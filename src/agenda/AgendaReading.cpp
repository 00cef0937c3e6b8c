#include "agenda/AgendaReading.h"

#include "core/Localization.h"

namespace tavlo::agenda::AgendaReading {

QList<AgendaEntry> eventEntries(const QList<StoreEvent>& events) {
    QList<AgendaEntry> entries;
    for (const StoreEvent& event : events) {
        if (event.cancelled || event.declinedByUser) continue;
        if (!event.start.isValid() || !event.end.isValid()) continue;
        entries.append(AgendaEntry{eventEntryId(event.itemId, event.start),
                                   event.title.isEmpty() ? core::localized("Adsız etkinlik") : event.title, event.start,
                                   event.end, event.allDay, event.calendarTitle, false});
    }
    return entries;
}

QList<AgendaEntry> reminderEntries(const QList<StoreTask>& tasks, const std::optional<QDateTime>& dueBefore) {
    QList<AgendaEntry> entries;
    for (const StoreTask& task : tasks) {
        if (task.completed || !task.due.isValid()) continue;
        if (dueBefore && !(task.due < *dueBefore)) continue;
        entries.append(AgendaEntry{task.itemId, task.title.isEmpty() ? core::localized("Adsız anımsatıcı") : task.title,
                                   task.due, std::nullopt, task.dueIsDate, task.listTitle, task.listWritable});
    }
    return entries;
}

std::optional<ReminderCompletionError> completeReminder(CalendarStore& store, capabilities::CapabilityKind kind,
                                                        const std::function<bool()>& allowed, const QString& id,
                                                        const QDateTime& now) {
    if (kind != capabilities::CapabilityKind::reminders) return ReminderCompletionError::unavailable;
    if (!allowed()) return ReminderCompletionError::permission;
    const std::optional<StoreTask> task = store.task(id);
    if (!task) return ReminderCompletionError::missing;
    if (!task->listWritable) return ReminderCompletionError::readOnly;
    if (task->completed) return std::nullopt;
    if (!allowed()) return ReminderCompletionError::permission;
    if (store.completeTask(id, now)) return std::nullopt;
    return allowed() ? ReminderCompletionError::saveFailed : ReminderCompletionError::permission;
}

}  // namespace tavlo::agenda::AgendaReading
