#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QMetaObject>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/Cancellation.h"

class QObject;

namespace tavlo::core {

// Wall time and monotonic time. now() is in UTC; views convert for display.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Stands still while the machine sleeps; timers run on it.
    virtual std::chrono::milliseconds uptime() const = 0;
    // Counts on while the machine sleeps, and as uptime() no setting of the wall clock moves it: for spans of
    // the user's day, such as a session that ends at a time, whatever the machine did meanwhile.
    virtual std::chrono::milliseconds sinceBoot() const = 0;
};

namespace detail {
// Shared by a scheduled timer and every handle to it, so a handle stays safe to
// use after the timer fired and after its scheduler is gone. Main thread only.
struct TimerState {
    bool active = true;
    std::function<void()> release;        // lets the scheduler drop its own timer object
    QMetaObject::Connection contextLink;  // cancels the timer when its context object goes
    void finish();
};
}  // namespace detail

// Refers to one scheduled timer. Copies refer to the same timer; destroying a
// handle leaves the timer running.
class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<detail::TimerState> state) : state_(std::move(state)) {}

    void cancel();
    // True until a one-shot timer has fired or any timer was cancelled.
    bool isActive() const;

    // Cancels the timer when `context` is destroyed.
    void bindTo(QObject* context);

private:
    std::shared_ptr<detail::TimerState> state_;
};

// Timers and "next main-loop turn". Callbacks run on the main thread.
class Scheduler {
public:
    virtual ~Scheduler() = default;
    virtual TimerHandle singleShot(std::chrono::milliseconds delay, std::function<void()> callback) = 0;
    virtual TimerHandle repeating(std::chrono::milliseconds interval, std::function<void()> callback) = 0;
    virtual void nextTurn(std::function<void()> callback) = 0;

    // The same, with the callback dropped (and the timer cancelled) once `context` is destroyed.
    TimerHandle singleShot(std::chrono::milliseconds delay, QObject* context, std::function<void()> callback);
    TimerHandle repeating(std::chrono::milliseconds interval, QObject* context, std::function<void()> callback);
    void nextTurn(QObject* context, std::function<void()> callback);
};

class SystemClock : public Clock {
public:
    QDateTime now() const override;
    std::chrono::milliseconds uptime() const override;
    std::chrono::milliseconds sinceBoot() const override;
};

SystemClock& systemClock();
// Real QTimers on the main event loop.
Scheduler& systemScheduler();

// A clock and scheduler that move only when a test says so. Timers are due by
// uptime; advance() moves now, uptime and sinceBoot together, suspend() all
// but uptime.
class FakeClock : public Clock, public Scheduler {
public:
    explicit FakeClock(QDateTime now = QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC),
                       std::chrono::milliseconds uptime = std::chrono::hours(1));
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    QDateTime now() const override { return now_; }
    std::chrono::milliseconds uptime() const override { return uptime_; }
    std::chrono::milliseconds sinceBoot() const override { return sinceBoot_; }
    // Moves one of the two without firing anything, as when the wall clock is reset.
    void setNow(QDateTime now) { now_ = std::move(now); }
    void setUptime(std::chrono::milliseconds uptime) { uptime_ = uptime; }
    // The machine sleeps this long: the wall clock and sinceBoot move on, uptime and its timers stand still.
    void suspend(std::chrono::milliseconds asleep);

    using Scheduler::nextTurn;
    using Scheduler::repeating;
    using Scheduler::singleShot;
    TimerHandle singleShot(std::chrono::milliseconds delay, std::function<void()> callback) override;
    TimerHandle repeating(std::chrono::milliseconds interval, std::function<void()> callback) override;
    void nextTurn(std::function<void()> callback) override;

    // Fires every timer that falls due within the step, in due order, including
    // timers that callbacks schedule on the way; runs queued turns between them.
    void advance(std::chrono::milliseconds step);
    // Runs queued turns until none is left, including turns queued by them.
    void runNextTurns();
    int pendingTimers() const;

private:
    struct Timer {
        std::chrono::milliseconds due;
        quint64 order;
        std::chrono::milliseconds interval;  // zero for a one-shot timer
        std::function<void()> callback;
        std::shared_ptr<detail::TimerState> state;
    };
    TimerHandle add(std::chrono::milliseconds delay, std::chrono::milliseconds interval,
                    std::function<void()> callback);
    void moveTo(std::chrono::milliseconds uptime);

    QDateTime now_;
    std::chrono::milliseconds uptime_;
    std::chrono::milliseconds sinceBoot_;
    std::vector<Timer> timers_;
    std::deque<std::function<void()>> turns_;
    quint64 nextOrder_ = 0;
};

// Waits on `scheduler`; true when the time passed, false when `cancellation` fired first.
QCoro::Task<bool> sleep(Scheduler& scheduler, std::chrono::milliseconds delay, CancellationToken cancellation = {});

}  // namespace tavlo::core
