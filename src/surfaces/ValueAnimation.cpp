#include "surfaces/ValueAnimation.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtMath>
#include <algorithm>

namespace tavlo::surfaces {

std::chrono::milliseconds displayFrameInterval(const QWidget* widget) {
    QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    const double rate = screen != nullptr && screen->refreshRate() > 1 ? screen->refreshRate() : 60;
    return std::chrono::milliseconds(std::max(1, qRound(1000.0 / rate)));
}

double ValueAnimation::curve(Curve curve, double fraction) {
    const double t = std::clamp(fraction, 0.0, 1.0);
    switch (curve) {
        case Curve::linear:
            return t;
        case Curve::easeIn:
            return t * t * t;
        case Curve::easeOut:
            return 1 - std::pow(1 - t, 3);
        case Curve::easeInOut:
            return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
        case Curve::spring: {
            if (t >= 1) return 1;
            // The spring's whole run is 0.6 s; `t` is a fraction of that.
            constexpr double response = 0.3, damping = 0.6, length = 0.6;
            const double omega = 2 * M_PI / response;
            const double damped = omega * std::sqrt(1 - damping * damping);
            const double seconds = t * length;
            return 1 - std::exp(-damping * omega * seconds) *
                           (std::cos(damped * seconds) + damping * omega / damped * std::sin(damped * seconds));
        }
    }
    return t;
}

ValueAnimation::ValueAnimation(core::Clock& clock, core::Scheduler& scheduler, QWidget* owner,
                               std::function<void(double)> apply, double value)
    : clock_(clock), scheduler_(scheduler), owner_(owner), apply_(std::move(apply)), value_(value), to_(value) {}

void ValueAnimation::run(double to, std::chrono::milliseconds duration, Curve curve, std::chrono::milliseconds delay) {
    if (to == to_ && isRunning()) return;
    to_ = to;
    duration_ = duration;
    curve_ = curve;
    delay_.cancel();
    frames_.cancel();
    if (duration.count() <= 0) return jump(to);
    if (delay.count() > 0) {
        delay_ = scheduler_.singleShot(delay, owner_, [this] { start(); });
        return;
    }
    start();
}

void ValueAnimation::jump(double to) {
    delay_.cancel();
    frames_.cancel();
    to_ = to;
    set(to);
}

void ValueAnimation::start() {
    from_ = value_;
    began_ = clock_.uptime();
    frames_ = scheduler_.repeating(displayFrameInterval(owner_), owner_, [this] { step(); });
}

void ValueAnimation::step() {
    const double fraction = double((clock_.uptime() - began_).count()) / double(duration_.count());
    if (fraction >= 1) {
        frames_.cancel();
        set(to_);
        return;
    }
    set(from_ + (to_ - from_) * curve(curve_, fraction));
}

void ValueAnimation::set(double value) {
    value_ = value;
    apply_(value);
}

}  // namespace tavlo::surfaces
