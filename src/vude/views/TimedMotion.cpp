#include "vude/views/TimedMotion.h"

#include <algorithm>

namespace tavlo::vude::views {
namespace {

constexpr std::chrono::milliseconds frameInterval{16};

}  // namespace

TimedMotion::TimedMotion(core::Clock& clock, core::Scheduler& scheduler, QObject* parent)
    : QObject(parent), clock_(clock), scheduler_(scheduler) {}

void TimedMotion::run(std::chrono::milliseconds duration, surfaces::ValueAnimation::Curve curve,
                      std::function<void(double)> step, std::function<void()> done) {
    stop();
    began_ = clock_.uptime();
    duration_ = duration;
    curve_ = curve;
    step_ = std::move(step);
    done_ = std::move(done);
    step_(0);
    frames_ = scheduler_.repeating(frameInterval, this, [this] { frame(); });
}

void TimedMotion::wait(std::chrono::milliseconds delay, std::function<void()> done) {
    stop();
    delay_ = scheduler_.singleShot(delay, this, std::move(done));
}

void TimedMotion::stop() {
    frames_.cancel();
    delay_.cancel();
}

void TimedMotion::frame() {
    const double fraction =
        duration_.count() <= 0 ? 1.0 : std::min(1.0, double((clock_.uptime() - began_).count()) / duration_.count());
    step_(surfaces::ValueAnimation::curve(curve_, fraction));
    if (fraction < 1) return;
    frames_.cancel();
    // `done` may start the next move, which replaces this one's state.
    auto done = std::move(done_);
    if (done) done();
}

}  // namespace tavlo::vude::views
