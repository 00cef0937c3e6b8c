#pragma once

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include "capabilities/AgendaSource.h"

namespace tavlo::capabilities::test {

inline const QTimeZone istanbul{"Europe/Istanbul"};
inline const QLocale turkish{QLocale::Turkish, QLocale::Turkey};

// A local time in Istanbul: at(2026, 3, 5, 9, 30).
inline QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), istanbul);
}

inline AgendaEntry timed(QString id, QDateTime start, std::optional<QDateTime> end = std::nullopt, QString title = {}) {
    return AgendaEntry{
        id,   title.isEmpty() ? QStringLiteral("Etkinlik ") + id : title, start, end, false, QStringLiteral("Kişisel"),
        false};
}

inline AgendaEntry allDay(QString id, QDate day, QString title = {}) {
    return AgendaEntry{id,
                       title.isEmpty() ? QStringLiteral("Gün ") + id : title,
                       QDateTime(day, QTime(0, 0), istanbul),
                       QDateTime(day.addDays(1), QTime(0, 0), istanbul),
                       true,
                       QStringLiteral("Kişisel"),
                       false};
}

// A reminder due at `due` (at its day's start when `allDay`), in a list that accepts changes.
inline AgendaEntry reminder(QString id, QDateTime due, bool allDay = false) {
    return AgendaEntry{id, id, due, std::nullopt, allDay, QStringLiteral("Liste"), true};
}

// An agenda that has published `items` with access granted.
class FakeAgenda : public AgendaSource {
public:
    explicit FakeAgenda(CapabilityKind kind) { state_.kind = kind; }

    AgendaState state() const override { return state_; }
    void refresh(const QDateTime&) override { ++refreshes; }

    AgendaState& edit() { return state_; }
    void loadedWith(QList<AgendaEntry> items) {
        state_.enabled = true;
        state_.access = CapabilityAccess::allowed;
        state_.loaded = true;
        state_.loading = false;
        state_.error.reset();
        state_.items = std::move(items);
    }

    int refreshes = 0;

private:
    AgendaState state_;
};

}  // namespace tavlo::capabilities::test
