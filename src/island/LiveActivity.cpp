#include "island/LiveActivity.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavlo::island::liveActivity {

int ceilSeconds(double seconds) {
    if (std::isnan(seconds)) return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::ceil(seconds), lowest, highest));
}

std::optional<double> usableDeadline(std::optional<double> deadline) {
    if (deadline && !std::isfinite(*deadline)) return std::nullopt;
    return deadline;
}

std::optional<MokuNotchActivity> resolve(const Inputs& inputs) {
    if (inputs.meetingActive) return activity::Meeting{inputs.meetingSeconds, inputs.meetingRecording};
    if (const std::optional<double> deadline = usableDeadline(inputs.timerDeadline)) {
        const int remaining = ceilSeconds(*deadline - inputs.now);
        if (remaining < 1) return activity::TimerDone{};
        return activity::Timer{remaining, std::max(inputs.timerTotal, remaining)};
    }
    if (inputs.chargingPercent) return activity::Charging{*inputs.chargingPercent};
    if (inputs.nextEvent) {
        const double untilStart = inputs.nextEvent->start - inputs.now;
        if (untilStart > 0 && untilStart <= 900)
            return activity::Event{inputs.nextEvent->title, std::max(1, ceilSeconds(untilStart / 60))};
    }
    if (inputs.musicPlaying) return activity::Music{true};
    if (inputs.notificationCount >= 1) return activity::Notifications{inputs.notificationCount};
    return std::nullopt;
}

bool timerExpired(std::optional<double> deadline, double now) {
    deadline = usableDeadline(deadline);
    return deadline && now - *deadline >= timerDoneLinger;
}

QString clock(int seconds) {
    const int total = std::max(seconds, 0);
    if (total >= 3600) return QString::asprintf("%d:%02d:%02d", total / 3600, total % 3600 / 60, total % 60);
    return QString::asprintf("%02d:%02d", total / 60, total % 60);
}

std::optional<UpcomingEvent> nextEvent(const QList<CalendarEntry>& entries, double now) {
    const CalendarEntry* earliest = nullptr;
    for (const CalendarEntry& entry : entries) {
        if (entry.allDay || !(entry.start > now)) continue;
        if (earliest == nullptr || entry.start < earliest->start) earliest = &entry;
    }
    if (earliest == nullptr) return std::nullopt;
    return UpcomingEvent{earliest->title, earliest->start};
}

void Memory::noteTimerDeadline(std::optional<double> deadline, double now) {
    deadline = usableDeadline(deadline);
    if (deadline == lastTimerDeadline_) return;
    lastTimerDeadline_ = deadline;
    timerTotal_ = deadline ? ceilSeconds(*deadline - now) : 0;
}

bool Memory::noteBattery(std::optional<BatterySnapshot> reading, double now) {
    const bool pluggedIn = reading && !reading->onBattery && lastBattery_ && lastBattery_->onBattery;
    if (pluggedIn) chargingUntil_ = now + chargingWindow;
    lastBattery_ = reading;
    return pluggedIn;
}

std::optional<int> Memory::chargingPercent(double now, bool chargingSwitchOn) const {
    if (!(now < chargingUntil_) || !chargingSwitchOn || !lastBattery_) return std::nullopt;
    return lastBattery_->percent;
}

}  // namespace tavlo::island::liveActivity
