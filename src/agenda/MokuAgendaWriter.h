#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "agenda/MokuCreation.h"

namespace tavlo::agenda {

// A calendar (events) or reminder list (reminders) that takes new items.
struct MokuWritableCalendar {
    QString id;
    // "<calendar> · <account>", or the calendar's title alone when it belongs to no account.
    QString title;
    bool isDefault = false;

    friend bool operator==(const MokuWritableCalendar&, const MokuWritableCalendar&) = default;
};

// The one way into the user's calendars and reminder lists for writing. Called
// on the main thread; every completion runs once on the main thread, unless the
// writer has gone away by then.
class MokuAgendaWriter : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether items of the kind may be written, as last known; never blocks.
    virtual bool allowed(MokuCreationKind kind) = 0;
    virtual void request(MokuCreationKind kind, std::function<void(bool granted)> completion) = 0;
    // The writable calendars of the kind in the store's order; empty without access.
    virtual void calendars(MokuCreationKind kind, std::function<void(QList<MokuWritableCalendar>)> completion) = 0;
    // Writes the draft; a failure carries a description for the log (never shown).
    virtual void save(const MokuCreationDraft& draft,
                      std::function<void(std::optional<QString> failure)> completion) = 0;

signals:
    // What allowed() answers changed.
    void accessChanged();
};

}  // namespace tavlo::agenda
