#include <gtest/gtest.h>

#include <limits>

#include "island/LiveActivity.h"

namespace tavlo::island::liveActivity {
namespace {

constexpr double now = 1'700'000'000;

struct ResolveCase {
    const char* name;
    Inputs inputs;
    std::optional<MokuNotchActivity> expected;
};

Inputs at(Inputs inputs) {
    inputs.now = now;
    return inputs;
}

TEST(LiveActivity, PriorityAndBoundaries) {
    const UpcomingEvent soon{"Standup", now + 900};
    const ResolveCase cases[] = {
        {"nothing", at({}), std::nullopt},
        {"meeting over timer", at({.meetingActive = true, .meetingSeconds = 75, .timerDeadline = now + 30}),
         activity::Meeting{75, false}},
        {"timer 0.4 s ahead", at({.timerDeadline = now + 0.4, .timerTotal = 300}), activity::Timer{1, 300}},
        {"timer at its deadline", at({.timerDeadline = now}), activity::TimerDone{}},
        {"timer 59 s past", at({.timerDeadline = now - 59}), activity::TimerDone{}},
        {"total follows a longer remainder", at({.timerDeadline = now + 400, .timerTotal = 300}),
         activity::Timer{400, 400}},
        {"timer over charging", at({.timerDeadline = now + 10, .timerTotal = 10, .chargingPercent = 80}),
         activity::Timer{10, 10}},
        {"charging over event", at({.chargingPercent = 80, .nextEvent = soon}), activity::Charging{80}},
        {"event 900 s away", at({.nextEvent = soon}), activity::Event{"Standup", 15}},
        {"event 900.5 s away", at({.nextEvent = UpcomingEvent{"Standup", now + 900.5}, .musicPlaying = true}),
         activity::Music{true}},
        {"event 30 s away", at({.nextEvent = UpcomingEvent{"Standup", now + 30}}), activity::Event{"Standup", 1}},
        {"event 61 s away", at({.nextEvent = UpcomingEvent{"Standup", now + 61}}), activity::Event{"Standup", 2}},
        {"event starting now", at({.nextEvent = UpcomingEvent{"Standup", now}, .notificationCount = 2}),
         activity::Notifications{2}},
        {"music over notifications", at({.musicPlaying = true, .notificationCount = 4}), activity::Music{true}},
        {"paused music", at({.musicPlaying = false, .notificationCount = 4}), activity::Notifications{4}},
        {"no notifications", at({.notificationCount = 0}), std::nullopt},
    };
    for (const ResolveCase& c : cases) EXPECT_EQ(resolve(c.inputs), c.expected) << c.name;
}

TEST(LiveActivity, AnImpossibleDeadlineNeitherOverflowsNorShows) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const MokuNotchActivity music = activity::Music{true};
    const MokuNotchActivity longest = activity::Timer{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    EXPECT_EQ(resolve(at({.timerDeadline = 1e300})), longest);
    EXPECT_EQ(resolve(at({.timerDeadline = infinity, .musicPlaying = true})), music);
    EXPECT_EQ(resolve(at({.timerDeadline = std::nan(""), .musicPlaying = true})), music);
    EXPECT_FALSE(timerExpired(std::nan(""), now));
    EXPECT_FALSE(timerExpired(-infinity, now));
    EXPECT_EQ(ceilSeconds(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(ceilSeconds(std::nan("")), 0);

    Memory memory;
    memory.noteTimerDeadline(1e300, now);
    EXPECT_EQ(memory.timerTotal(), std::numeric_limits<int>::max());
    memory.noteTimerDeadline(infinity, now);
    EXPECT_EQ(memory.timerTotal(), 0);
}

TEST(LiveActivity, TheFinishedTimerLingersSixtySeconds) {
    EXPECT_FALSE(timerExpired(std::nullopt, now));
    EXPECT_FALSE(timerExpired(now - 59.9, now));
    EXPECT_TRUE(timerExpired(now - 60, now));
}

TEST(LiveActivity, TheTimerTotalIsFixedWhenADeadlineIsFirstSeen) {
    Memory memory;
    memory.noteTimerDeadline(now + 299.2, now);
    EXPECT_EQ(memory.timerTotal(), 300);
    memory.noteTimerDeadline(now + 299.2, now + 1);
    EXPECT_EQ(memory.timerTotal(), 300);
    const MokuNotchActivity expected = activity::Timer{299, 300};
    EXPECT_EQ(resolve({.timerDeadline = now + 299.2, .timerTotal = memory.timerTotal(), .now = now + 1}), expected);
    memory.noteTimerDeadline(now + 60, now + 1);
    EXPECT_EQ(memory.timerTotal(), 59);
    memory.noteTimerDeadline(std::nullopt, now + 2);
    EXPECT_EQ(memory.timerTotal(), 0);
}

TEST(LiveActivity, PlugingInShowsChargingForFourSeconds) {
    const BatterySnapshot onBattery{50, true, false};
    // Some batteries report "not charging" right after the plug goes in.
    const BatterySnapshot pluggedNotCharging{50, false, false};
    Memory memory;
    EXPECT_FALSE(memory.noteBattery(onBattery, now));
    EXPECT_EQ(memory.chargingPercent(now, true), std::nullopt);
    EXPECT_TRUE(memory.noteBattery(pluggedNotCharging, now + 0.5));
    EXPECT_EQ(memory.chargingPercent(now + 0.5, true), 50);
    EXPECT_EQ(memory.chargingPercent(now + 0.5, false), std::nullopt) << "the switch gates only the display";
    EXPECT_FALSE(memory.noteBattery(BatterySnapshot{51, false, true}, now + 4.4));
    EXPECT_EQ(memory.chargingPercent(now + 4.4, true), 51);
    EXPECT_EQ(memory.chargingPercent(now + 4.5, true), std::nullopt);

    EXPECT_FALSE(memory.noteBattery(onBattery, now + 10)) << "unplugging";
    EXPECT_EQ(memory.chargingPercent(now + 10, true), std::nullopt);
    EXPECT_FALSE(memory.noteBattery(std::nullopt, now + 11));
    EXPECT_FALSE(memory.noteBattery(pluggedNotCharging, now + 12)) << "no reading before is no plug-in";
}

TEST(LiveActivity, NextEventSkipsAllDayAndPastEntries) {
    const QList<CalendarEntry> entries = {
        {"Holiday", now + 60, true}, {"Past", now - 60, false},    {"Now", now, false},
        {"Lunch", now + 600, false}, {"Review", now + 300, false}, {"Retro", now + 300, false},
    };
    const std::optional<UpcomingEvent> next = nextEvent(entries, now);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->title, QStringLiteral("Review"));
    EXPECT_EQ(next->start, now + 300);
    EXPECT_EQ(nextEvent({{"Holiday", now + 60, true}}, now), std::nullopt);
}

TEST(LiveActivity, ClockText) {
    const std::pair<int, const char*> cases[] = {{-5, "00:00"},     {59, "00:59"},       {3599, "59:59"},
                                                 {3600, "1:00:00"}, {90000, "25:00:00"}, {3661, "1:01:01"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(clock(seconds), QLatin1String(text)) << seconds;
}

}  // namespace
}  // namespace tavlo::island::liveActivity
