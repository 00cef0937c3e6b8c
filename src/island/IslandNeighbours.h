#pragma once

#include <QList>
#include <optional>

#include "capabilities/BatterySnapshot.h"
#include "island/LiveActivity.h"

// What the island's half-second update reads of the subsystems around it. Each
// is the least the island needs; the shell hands over the real service or a
// placeholder (docs/architecture.md lists them). Main thread only.
namespace tavlo::island {

// The focus session; it has no timer of its own, so the island ticks it.
class FocusSession {
public:
    virtual ~FocusSession() = default;
    virtual bool isActive() const = 0;
    // The running session's end in seconds since 1970.
    virtual std::optional<double> endsAt() const = 0;
    // Whole seconds until the end, rounded up, never negative; 0 without a session.
    virtual int remaining(double now) const = 0;
    virtual int totalSeconds() const = 0;
    // Finishes the session once `now` reaches its end.
    virtual void tick(double now) = 0;
    // A completed session's summary is present.
    virtual bool hasResult() const = 0;
    virtual bool holdsNotifications() const = 0;
    virtual void holdNotification() = 0;
};

// The voice hub's task timer. Times are seconds since 1970.
class TaskTimer {
public:
    virtual ~TaskTimer() = default;
    virtual std::optional<double> deadline() const = 0;
    // Removes the running timer; true when there was one.
    virtual bool clear() = 0;
};

// The meeting session's flags.
class MeetingFlags {
public:
    virtual ~MeetingFlags() = default;
    virtual bool isActive() const = 0;
    virtual int elapsed() const = 0;
    virtual bool recording() const = 0;
};

// The realtime voice conversation, as far as the character's face follows it.
class LiveSession {
public:
    virtual ~LiveSession() = default;
    virtual bool speaking() const = 0;
};

// The vude strip, the weather and the chat history, which the island wakes.
class IslandSurroundings {
public:
    virtual ~IslandSurroundings() = default;
    // Builds the vude strip on first use and brings it forward.
    virtual void showVude() = 0;
    // Throttles itself; cheap to call twice a second.
    virtual void refreshWeatherIfNeeded() = 0;
    virtual void syncChatHistory(bool force) = 0;
    // Ends the assistant's glow around the screen.
    virtual void endScreenGlow() = 0;
};

// The live readings of the capabilities and the notification inbox.
class IslandReadings {
public:
    virtual ~IslandReadings() = default;
    virtual std::optional<capabilities::BatterySnapshot> battery() const = 0;
    // Today's calendar entries; none while the calendar is not available.
    virtual QList<liveActivity::CalendarEntry> calendar() const = 0;
    // Captured notifications plus the capability notices that count.
    virtual int notificationCount() const = 0;
};

struct IslandNeighbours {
    FocusSession& focus;
    TaskTimer& taskTimer;
    MeetingFlags& meeting;
    LiveSession& live;
    IslandSurroundings& surroundings;
    IslandReadings& readings;
};

}  // namespace tavlo::island
