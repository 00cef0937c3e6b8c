#pragma once

#include <QList>

#include "agenda/MokuAgendaWriter.h"

namespace tavlo::agenda::test {

// A writer whose access, calendars and answers the test controls.
class FakeAgendaWriter : public MokuAgendaWriter {
public:
    bool allowed(MokuCreationKind) override { return allowedState; }
    void request(MokuCreationKind, std::function<void(bool)> completion) override {
        requests.append(std::move(completion));
    }
    void calendars(MokuCreationKind kind, std::function<void(QList<MokuWritableCalendar>)> completion) override {
        completion(allowedState ? (kind == MokuCreationKind::event ? eventCalendars : reminderLists)
                                : QList<MokuWritableCalendar>());
    }
    void save(const MokuCreationDraft& draft, std::function<void(std::optional<QString>)> completion) override {
        saved.append(draft);
        completion(saveFailure);
    }

    void setAllowed(bool allowed) {
        allowedState = allowed;
        emit accessChanged();
    }

    bool allowedState = true;
    QList<MokuWritableCalendar> eventCalendars{{"work", "İş · Ev", false}, {"home", "Ev · Ev", true}};
    QList<MokuWritableCalendar> reminderLists{{"tasks", "Görevler · Ev", true}};
    std::optional<QString> saveFailure;
    QList<std::function<void(bool)>> requests;
    QList<MokuCreationDraft> saved;
};

}  // namespace tavlo::agenda::test
