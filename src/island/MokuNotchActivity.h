#pragma once

#include <QString>
#include <optional>
#include <variant>

namespace tavlo::island {

// The one live activity the island shows. Durations are whole seconds; two
// activities are equal when their case and payload are, so a changed minute
// count of an event is a new activity.
namespace activity {

struct Focus {
    int remaining = 0;
    int total = 0;
    bool operator==(const Focus&) const = default;
};
struct Meeting {
    int seconds = 0;
    bool recording = false;  // false while paused
    bool operator==(const Meeting&) const = default;
};
struct Timer {
    int remaining = 0;
    int total = 0;  // what progress is drawn against
    bool operator==(const Timer&) const = default;
};
// A charger was plugged in moments ago.
struct Charging {
    int percent = 0;
    bool operator==(const Charging&) const = default;
};
// A calendar event starts soon.
struct Event {
    QString title;
    int minutes = 1;  // at least 1
    bool operator==(const Event&) const = default;
};
struct Music {
    bool playing = true;
    bool operator==(const Music&) const = default;
};
struct Notifications {
    int count = 1;
    bool operator==(const Notifications&) const = default;
};
// The task timer's deadline has passed.
struct TimerDone {
    bool operator==(const TimerDone&) const = default;
};

}  // namespace activity

using MokuNotchActivity = std::variant<activity::Focus, activity::Meeting, activity::Timer, activity::Charging,
                                       activity::Event, activity::Music, activity::Notifications, activity::TimerDone>;

}  // namespace tavlo::island
