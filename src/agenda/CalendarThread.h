#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <functional>
#include <memory>
#include <optional>

#include "agenda/CalendarStore.h"

namespace tavlo::agenda {

// A worker thread of its own with one calendar store, made there on first use
// and only ever touched there: calls run one after another, never on the main
// thread, and each result comes back to the main thread.
class CalendarThread {
public:
    using Factory = std::function<std::unique_ptr<CalendarStore>()>;

    explicit CalendarThread(Factory factory);
    // Waits for the call in progress, then closes the store on its thread.
    ~CalendarThread();
    CalendarThread(const CalendarThread&) = delete;
    CalendarThread& operator=(const CalendarThread&) = delete;

    // Runs `work(store)` on the worker and hands its result to `done` on the
    // main thread, unless `context` has been destroyed by then.
    template <typename Work, typename Done>
    void run(QObject* context, Work work, Done done) {
        QPointer<QObject> guard(context);
        post([this, guard, work = std::move(work), done = std::move(done)]() mutable {
            auto result = work(store());
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [guard, done = std::move(done), result = std::move(result)]() mutable {
                    if (guard) done(std::move(result));
                },
                Qt::QueuedConnection);
        });
    }

private:
    void post(std::function<void()> job);
    CalendarStore& store();

    Factory factory_;
    QThread thread_;
    QObject* worker_;
    std::unique_ptr<CalendarStore> store_;
};

// Whether the store answers, as last seen. Checks run one at a time on the
// thread; `changed` runs on the main thread when the answer differs.
class StoreReachability {
public:
    StoreReachability(QObject* owner, CalendarThread& thread, std::function<void()> changed);

    // Nothing until the first answer.
    std::optional<bool> known() const { return known_; }
    // Starts a check unless one runs already.
    void check();
    // An answer learnt on the way of another call.
    void record(bool reachable);

private:
    QObject* owner_;
    CalendarThread& thread_;
    std::function<void()> changed_;
    std::optional<bool> known_;
    bool checking_ = false;
};

}  // namespace tavlo::agenda
