#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "capabilities/CapabilityKind.h"

namespace tavlo::capabilities {

// One event or reminder: a reminder's start is its due date.
struct AgendaEntry {
    QString id;
    QString title;
    QDateTime start;
    std::optional<QDateTime> end;
    bool allDay = false;
    // The calendar or list it belongs to.
    QString source;
    bool canComplete = false;

    friend bool operator==(const AgendaEntry&, const AgendaEntry&) = default;
};

// What an agenda capability has published.
struct AgendaState {
    CapabilityKind kind = CapabilityKind::calendar;
    bool enabled = false;
    CapabilityAccess access = CapabilityAccess::notRequested;
    // Today's entries, already filtered and ordered.
    QList<AgendaEntry> items;
    bool loading = false;
    bool loaded = false;
    std::optional<QString> error;

    bool available() const { return enabled && access == CapabilityAccess::allowed; }
};

// The calendar or reminders capability as the notices, the morning summary
// and the calendar questions use it.
class AgendaSource {
public:
    virtual ~AgendaSource() = default;
    virtual AgendaState state() const = 0;
    // Reads the kind's entries again and publishes them when done.
    virtual void refresh(const QDateTime& at) = 0;
};

}  // namespace tavlo::capabilities
