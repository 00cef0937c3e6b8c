#pragma once

#include <QList>
#include <optional>

#include "island/IslandNeighbours.h"

namespace tavlo::island::test {

struct FakeFocus : FocusSession {
    std::optional<double> end;
    int total = 0;
    bool result = false;
    bool quiet = false;
    int held = 0;
    bool isActive() const override { return end.has_value(); }
    std::optional<double> endsAt() const override { return end; }
    int remaining(double now) const override { return end ? std::max(0, liveActivity::ceilSeconds(*end - now)) : 0; }
    int totalSeconds() const override { return total; }
    void tick(double now) override {
        if (end && now >= *end) {
            end.reset();
            result = true;
        }
    }
    bool hasResult() const override { return result; }
    bool holdsNotifications() const override { return end && quiet; }
    void holdNotification() override { ++held; }
};

struct FakeTaskTimer : TaskTimer {
    std::optional<double> stored;
    int clears = 0;
    std::optional<double> deadline() const override { return stored; }
    bool clear() override {
        ++clears;
        const bool had = stored.has_value();
        stored.reset();
        return had;
    }
};

struct FakeMeeting : MeetingFlags {
    bool active = false;
    int seconds = 0;
    bool isRecording = true;
    bool isActive() const override { return active; }
    int elapsed() const override { return seconds; }
    bool recording() const override { return isRecording; }
};

struct FakeLive : LiveSession {
    bool isSpeaking = false;
    bool speaking() const override { return isSpeaking; }
};

struct FakeSurroundings : IslandSurroundings {
    int vudeShows = 0;
    int weatherRefreshes = 0;
    int historySyncs = 0;
    int glowEnds = 0;
    void showVude() override { ++vudeShows; }
    void refreshWeatherIfNeeded() override { ++weatherRefreshes; }
    void syncChatHistory(bool force) override {
        if (!force) ++historySyncs;
    }
    void endScreenGlow() override { ++glowEnds; }
};

struct FakeReadings : IslandReadings {
    std::optional<capabilities::BatterySnapshot> reading;
    QList<liveActivity::CalendarEntry> entries;
    int count = 0;
    std::optional<capabilities::BatterySnapshot> battery() const override { return reading; }
    QList<liveActivity::CalendarEntry> calendar() const override { return entries; }
    int notificationCount() const override { return count; }
};

}  // namespace tavlo::island::test
