#include "core/HalfSecondBeat.h"

#include <QObject>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace tavlo::core {

using std::chrono::milliseconds;

namespace {

// A beat lives while it has followers, so that none outlives the scheduler it runs on.
std::map<Scheduler*, std::unique_ptr<HalfSecondBeat>>& beats() {
    static std::map<Scheduler*, std::unique_ptr<HalfSecondBeat>> beats;
    return beats;
}

// Ends a follower's handle, then calls it: a callback may follow the beat again.
void callOnce(const std::shared_ptr<detail::TimerState>& state, std::function<void()> callback) {
    if (!state->active) return;
    state->finish();
    callback();
}

}  // namespace

HalfSecondBeat& HalfSecondBeat::of(Clock& clock, Scheduler& scheduler) {
    auto& beat = beats()[&scheduler];
    if (!beat) beat = std::make_unique<HalfSecondBeat>(clock, scheduler);
    return *beat;
}

bool HalfSecondBeat::runs(Scheduler& scheduler) {
    const auto found = beats().find(&scheduler);
    return found != beats().end() && found->second->timer_.isActive();
}

TimerHandle HalfSecondBeat::every(QObject* context, std::function<void()> callback) {
    auto state = std::make_shared<detail::TimerState>();
    state->release = [this, raw = state.get()] { drop(raw); };
    followers_.push_back({state, std::move(callback), std::nullopt, {}});
    if (!timer_.isActive()) timer_ = scheduler_.repeating(interval, [this] { beat(); });
    TimerHandle handle(state);
    handle.bindTo(context);
    return handle;
}

TimerHandle HalfSecondBeat::once(milliseconds earliest, milliseconds latest, QObject* context,
                                 std::function<void()> callback) {
    if (!timer_.isActive()) {
        TimerHandle own = scheduler_.singleShot(std::max(earliest, milliseconds(0)), context, std::move(callback));
        if (followers_.empty()) beats().erase(&scheduler_);
        return own;
    }
    auto state = std::make_shared<detail::TimerState>();
    state->release = [this, raw = state.get()] { drop(raw); };
    Follower follower{state, callback, clock_.uptime() + earliest, {}};
    follower.deadline = scheduler_.singleShot(std::max(latest, earliest), [weak = std::weak_ptr(state), callback] {
        if (auto state = weak.lock()) callOnce(state, callback);
    });
    followers_.push_back(std::move(follower));
    TimerHandle handle(state);
    handle.bindTo(context);
    return handle;
}

void HalfSecondBeat::beat() {
    const milliseconds now = clock_.uptime();
    // A callback may add or drop followers, this beat's included.
    const std::vector<Follower> due = followers_;
    for (const Follower& follower : due) {
        if (!follower.state->active) continue;
        if (!follower.due) {
            follower.callback();
        } else if (*follower.due <= now) {
            callOnce(follower.state, follower.callback);
        }
    }
}

void HalfSecondBeat::drop(const detail::TimerState* state) {
    const auto found = std::find_if(followers_.begin(), followers_.end(),
                                    [state](const Follower& follower) { return follower.state.get() == state; });
    if (found == followers_.end()) return;
    found->deadline.cancel();
    followers_.erase(found);
    // Followers waiting for a beat keep their deadline once nobody follows it every time.
    if (std::none_of(followers_.begin(), followers_.end(), [](const Follower& follower) { return !follower.due; }))
        timer_.cancel();
    if (followers_.empty()) beats().erase(&scheduler_);
}

}  // namespace tavlo::core
