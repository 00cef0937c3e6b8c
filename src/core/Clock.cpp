#include "core/Clock.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <coroutine>
#include <ctime>

namespace tavlo::core {

using std::chrono::milliseconds;

void detail::TimerState::finish() {
    active = false;
    QObject::disconnect(contextLink);
    if (auto releaseTimer = std::exchange(release, nullptr)) releaseTimer();
}

void TimerHandle::cancel() {
    if (state_ && state_->active) state_->finish();
}

bool TimerHandle::isActive() const {
    return state_ && state_->active;
}

void TimerHandle::bindTo(QObject* context) {
    if (!isActive()) return;
    std::weak_ptr<detail::TimerState> weak = state_;
    state_->contextLink = QObject::connect(context, &QObject::destroyed, [weak] {
        if (auto state = weak.lock(); state && state->active) state->finish();
    });
}

TimerHandle Scheduler::singleShot(milliseconds delay, QObject* context, std::function<void()> callback) {
    TimerHandle handle = singleShot(delay, std::move(callback));
    handle.bindTo(context);
    return handle;
}

TimerHandle Scheduler::repeating(milliseconds interval, QObject* context, std::function<void()> callback) {
    TimerHandle handle = repeating(interval, std::move(callback));
    handle.bindTo(context);
    return handle;
}

void Scheduler::nextTurn(QObject* context, std::function<void()> callback) {
    nextTurn([guard = QPointer<QObject>(context), callback = std::move(callback)] {
        if (guard) callback();
    });
}

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTimeUtc();
}

milliseconds SystemClock::uptime() const {
    return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

milliseconds SystemClock::sinceBoot() const {
    timespec boot{};
    // Linux has kept this clock since 2.6.39; without it, the uptime is the nearest there is.
    if (clock_gettime(CLOCK_BOOTTIME, &boot) != 0) {
        static bool told = false;
        if (!std::exchange(told, true)) qWarning() << "CLOCK_BOOTTIME cannot be read:" << qt_error_string(errno);
        return uptime();
    }
    return std::chrono::duration_cast<milliseconds>(std::chrono::seconds(boot.tv_sec) +
                                                    std::chrono::nanoseconds(boot.tv_nsec));
}

SystemClock& systemClock() {
    static SystemClock clock;
    return clock;
}

namespace {

class SystemScheduler : public Scheduler {
public:
    using Scheduler::nextTurn;
    using Scheduler::repeating;
    using Scheduler::singleShot;

    TimerHandle singleShot(milliseconds delay, std::function<void()> callback) override {
        return start(delay, true, std::move(callback));
    }
    TimerHandle repeating(milliseconds interval, std::function<void()> callback) override {
        return start(interval, false, std::move(callback));
    }
    void nextTurn(std::function<void()> callback) override {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(callback), Qt::QueuedConnection);
    }

private:
    static TimerHandle start(milliseconds interval, bool once, std::function<void()> callback) {
        // Owned by the application, so a timer still running at exit goes with it.
        QObject* application = QCoreApplication::instance();
        auto* timer =
            new QTimer(application && application->thread() == QThread::currentThread() ? application : nullptr);
        timer->setSingleShot(once);
        // A single shot stands for a deadline, whose timing is the point: Qt would round one of 20 s
        // or more to whole seconds. A repeating timer keeps Qt's coarse slack, so wake-ups coalesce.
        if (once) timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(std::max(interval, milliseconds(0)));
        auto state = std::make_shared<detail::TimerState>();
        state->release = [timer = QPointer<QTimer>(timer)] {
            if (!timer) return;
            timer->stop();
            timer->deleteLater();
        };
        QObject::connect(timer, &QTimer::timeout, [state, once, callback = std::move(callback)] {
            if (!state->active) return;
            if (once) state->finish();
            callback();
        });
        timer->start();
        return TimerHandle(state);
    }
};

// Suspends until the timer fires or the token is cancelled, whichever comes first.
class SleepAwaiter {
public:
    SleepAwaiter(Scheduler& scheduler, milliseconds delay, CancellationToken cancellation)
        : scheduler_(scheduler), delay_(delay), cancellation_(std::move(cancellation)) {}
    // Moved only before it suspends, while no callback refers to it yet.
    SleepAwaiter(SleepAwaiter&&) = default;
    SleepAwaiter& operator=(SleepAwaiter&&) = delete;
    ~SleepAwaiter() {
        timer_.cancel();
        QObject::disconnect(cancelLink_);
    }

    bool await_ready() const noexcept { return false; }

    bool await_suspend(std::coroutine_handle<> waiting) {
        suspending_ = true;
        timer_ = scheduler_.singleShot(delay_, [this] { finish(true); });
        // A cancel from another thread arrives queued, possibly after this awaiter is gone.
        cancelLink_ = cancellation_.onCancelled(nullptr, [this, alive = std::weak_ptr<void>(alive_)] {
            if (!alive.expired()) finish(false);
        });
        suspending_ = false;
        if (finished_) return false;  // cancelled while suspending: carry on without waiting
        waiting_ = waiting;
        return true;
    }

    bool await_resume() const noexcept { return elapsed_; }

private:
    void finish(bool elapsed) {
        if (finished_) return;
        finished_ = true;
        elapsed_ = elapsed;
        timer_.cancel();
        QObject::disconnect(cancelLink_);
        if (!suspending_) waiting_.resume();
    }

    Scheduler& scheduler_;
    milliseconds delay_;
    CancellationToken cancellation_;
    TimerHandle timer_;
    QMetaObject::Connection cancelLink_;
    std::shared_ptr<void> alive_ = std::make_shared<char>();
    std::coroutine_handle<> waiting_;
    bool suspending_ = false;
    bool finished_ = false;
    bool elapsed_ = false;
};

}  // namespace

Scheduler& systemScheduler() {
    static SystemScheduler scheduler;
    return scheduler;
}

FakeClock::FakeClock(QDateTime now, milliseconds uptime) : now_(std::move(now)), uptime_(uptime), sinceBoot_(uptime) {}

void FakeClock::suspend(milliseconds asleep) {
    asleep = std::max(asleep, milliseconds(0));
    now_ = now_.addMSecs(asleep.count());
    sinceBoot_ += asleep;
}

FakeClock::~FakeClock() {
    for (auto& timer : timers_) timer.state->finish();
}

TimerHandle FakeClock::singleShot(milliseconds delay, std::function<void()> callback) {
    return add(delay, milliseconds(0), std::move(callback));
}

TimerHandle FakeClock::repeating(milliseconds interval, std::function<void()> callback) {
    // A zero period would fire without end within one step.
    interval = std::max(interval, milliseconds(1));
    return add(interval, interval, std::move(callback));
}

void FakeClock::nextTurn(std::function<void()> callback) {
    turns_.push_back(std::move(callback));
}

TimerHandle FakeClock::add(milliseconds delay, milliseconds interval, std::function<void()> callback) {
    auto state = std::make_shared<detail::TimerState>();
    timers_.push_back({uptime_ + std::max(delay, milliseconds(0)), nextOrder_++, interval, std::move(callback), state});
    return TimerHandle(state);
}

void FakeClock::moveTo(milliseconds uptime) {
    now_ = now_.addMSecs((uptime - uptime_).count());
    sinceBoot_ += uptime - uptime_;
    uptime_ = uptime;
}

void FakeClock::advance(milliseconds step) {
    const milliseconds target = uptime_ + std::max(step, milliseconds(0));
    for (;;) {
        runNextTurns();
        std::erase_if(timers_, [](const Timer& timer) { return !timer.state->active; });
        auto next = std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
            return std::tie(a.due, a.order) < std::tie(b.due, b.order);
        });
        if (next == timers_.end() || next->due > target) break;
        // A timer left overdue by setUptime() fires now; time never runs backwards.
        moveTo(std::max(next->due, uptime_));
        // The callback may add or cancel timers, so it runs from a copy after the list is settled.
        auto callback = next->callback;
        if (next->interval > milliseconds(0)) {
            next->due += next->interval;
            next->order = nextOrder_++;
        } else {
            auto state = next->state;
            timers_.erase(next);
            state->finish();
        }
        callback();
    }
    moveTo(target);
}

void FakeClock::runNextTurns() {
    while (!turns_.empty()) {
        auto callback = std::move(turns_.front());
        turns_.pop_front();
        callback();
    }
}

int FakeClock::pendingTimers() const {
    return static_cast<int>(
        std::count_if(timers_.begin(), timers_.end(), [](const Timer& timer) { return timer.state->active; }));
}

QCoro::Task<bool> sleep(Scheduler& scheduler, milliseconds delay, CancellationToken cancellation) {
    if (cancellation.isCancelled()) co_return false;
    co_return co_await SleepAwaiter(scheduler, delay, std::move(cancellation));
}

}  // namespace tavlo::core
