#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "agenda/AgendaEntry.h"
#include "agenda/ReminderCompletionError.h"
#include "capabilities/CapabilityKind.h"

namespace tavlo::agenda {

// Where an agenda capability reads its entries. Every completion runs once, on
// the main thread, unless the backend has gone away by then.
class AgendaBackend : public QObject {
    Q_OBJECT

public:
    using RequestCompletion = std::function<void(bool granted, std::optional<QString> error)>;
    using FetchCompletion = std::function<void(std::optional<QList<AgendaEntry>>)>;
    using CompleteCompletion = std::function<void(std::optional<ReminderCompletionError>)>;

    using QObject::QObject;

    // The permission state as last known; reading it never blocks.
    virtual capabilities::CapabilityAccess access() = 0;
    // Asks for access: whether it was granted, and a text when asking failed.
    virtual void request(RequestCompletion completion) = 0;
    // The entries of the day that holds `now`; nothing when they cannot be read.
    virtual void fetch(const QDateTime& now, FetchCompletion completion) = 0;
    // Marks the reminder with this id done; nothing on success.
    virtual void completeReminder(const QString& id, CompleteCompletion completion) = 0;

signals:
    // The access state or the store's contents changed.
    void changed();
};

}  // namespace tavlo::agenda
