#pragma once

#include <QList>

#include "agenda/AgendaBackend.h"

namespace tavlo::agenda::test {

// A backend whose answers the test gives, in any order it likes.
class FakeAgendaBackend : public AgendaBackend {
public:
    struct Fetch {
        QDateTime now;
        FetchCompletion completion;
    };

    capabilities::CapabilityAccess access() override { return accessState; }
    void request(RequestCompletion completion) override { requests.append(std::move(completion)); }
    void fetch(const QDateTime& now, FetchCompletion completion) override {
        fetches.append({now, std::move(completion)});
    }
    void completeReminder(const QString& id, CompleteCompletion completion) override {
        completions.append({id, std::move(completion)});
    }

    // Answers the fetch at `index` (in the order they were asked) and forgets it.
    void answer(int index, std::optional<QList<AgendaEntry>> entries) {
        Fetch fetch = fetches.takeAt(index);
        fetch.completion(std::move(entries));
    }

    capabilities::CapabilityAccess accessState = capabilities::CapabilityAccess::allowed;
    QList<RequestCompletion> requests;
    QList<Fetch> fetches;
    QList<QPair<QString, CompleteCompletion>> completions;
};

}  // namespace tavlo::agenda::test
