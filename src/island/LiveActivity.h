#pragma once

#include <QList>
#include <QString>
#include <limits>
#include <optional>

#include "capabilities/BatterySnapshot.h"
#include "island/MokuNotchActivity.h"

// Which one activity the island shows. Points in time are seconds since 1970,
// the form in which the task timer stores its deadline.
namespace tavlo::island {
using capabilities::BatterySnapshot;
}

namespace tavlo::island::liveActivity {

// How long a finished timer stays after its deadline.
inline constexpr double timerDoneLinger = 60;
// How long a plug-in shows the charging activity.
inline constexpr double chargingWindow = 4;

struct UpcomingEvent {
    QString title;
    double start = 0;
};

// One of today's calendar entries, as far as the island reads it.
struct CalendarEntry {
    QString title;
    double start = 0;
    bool allDay = false;
};

// What the island gathers on each update, apart from the focus session.
struct Inputs {
    bool meetingActive = false;
    int meetingSeconds = 0;
    bool meetingRecording = false;
    std::optional<double> timerDeadline{};
    int timerTotal = 0;
    std::optional<int> chargingPercent{};
    std::optional<UpcomingEvent> nextEvent{};
    bool musicPlaying = false;
    int notificationCount = 0;
    double now = 0;
};

// The first that applies of: meeting, timer (or its end), charging, an event
// within 15 minutes, music, notifications; otherwise none.
std::optional<MokuNotchActivity> resolve(const Inputs& inputs);

// A deadline at least `timerDoneLinger` seconds past.
bool timerExpired(std::optional<double> deadline, double now);

// "mm:ss" below an hour, else "h:mm:ss" with unpadded, unlimited hours;
// negative counts as 0.
QString clock(int seconds);

// ceil(seconds) as an int, clamped to the int range, so a deadline stored
// absurdly far away cannot overflow the conversion. NaN gives 0.
int ceilSeconds(double seconds);

// A deadline that is not a finite number (infinity or NaN) counts as no timer.
std::optional<double> usableDeadline(std::optional<double> deadline);

// The earliest of the entries that are not all-day and start after now; the
// first listed wins a tie.
std::optional<UpcomingEvent> nextEvent(const QList<CalendarEntry>& entries, double now);

// What the island remembers between updates for the timer's total and the
// plug-in window.
class Memory {
public:
    // Fixes the total when a new deadline is first seen, so it does not shrink
    // while the timer runs.
    void noteTimerDeadline(std::optional<double> deadline, double now);
    int timerTotal() const { return timerTotal_; }

    // Remembers the reading, even none; true on a plug-in (a reading off battery
    // right after one on battery), which opens the charging window.
    bool noteBattery(std::optional<BatterySnapshot> reading, double now);
    // The current reading's percent while the charging window is open and the
    // charging switch is on.
    std::optional<int> chargingPercent(double now, bool chargingSwitchOn) const;

private:
    int timerTotal_ = 0;
    std::optional<double> lastTimerDeadline_;
    std::optional<BatterySnapshot> lastBattery_;
    double chargingUntil_ = -std::numeric_limits<double>::infinity();
};

}  // namespace tavlo::island::liveActivity
