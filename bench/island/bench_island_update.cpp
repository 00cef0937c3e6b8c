// The island's update runs on the main thread twice a second for the life of
// the process: one pass with every module on should stay under 50 µs.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>

#include "../TimeGoals.h"
#include "core/NotificationBus.h"
#include "core/Preferences.h"
#include "island/MokuClipboardHistory.h"
#include "island/MokuNotchIsland.h"
#include "island/MokuNowPlaying.h"
#include "island/RecorderMeetingFlags.h"
#include "island/VoiceTaskTimer.h"
#include "meetings/MeetingActivity.h"
#include "platform/memory/MemoryClipboard.h"
#include "platform/memory/MemoryMediaPlayers.h"
#include "platform/memory/MemoryPointerWatch.h"
#include "pocket/PocketStore.h"
#include "voice/MokuTaskTimer.h"

namespace {

using namespace tavlo;

// A battery on charge, a day of calendar entries and a few notifications.
class BusyReadings : public island::IslandReadings {
public:
    explicit BusyReadings(double now) {
        for (int i = 0; i < 12; ++i) entries_.append({QStringLiteral("Toplantı %1").arg(i), now + 600.0 * i, i == 0});
    }
    std::optional<capabilities::BatterySnapshot> battery() const override {
        return capabilities::BatterySnapshot{80, false, true};
    }
    QList<island::liveActivity::CalendarEntry> calendar() const override { return entries_; }
    int notificationCount() const override { return 7; }

private:
    QList<island::liveActivity::CalendarEntry> entries_;
};

// No focus session runs while the island updates.
class IdleFocus : public island::FocusSession {
public:
    bool isActive() const override { return false; }
    std::optional<double> endsAt() const override { return std::nullopt; }
    int remaining(double) const override { return 0; }
    int totalSeconds() const override { return 0; }
    void tick(double) override {}
    bool hasResult() const override { return false; }
    bool holdsNotifications() const override { return false; }
    void holdNotification() override {}
};

// No live conversation speaks.
class SilentConversation : public island::LiveSession {
public:
    bool speaking() const override { return false; }
};

// No vude strip or weather answers.
class QuietSurroundings : public island::IslandSurroundings {
public:
    void showVude() override {}
    void refreshWeatherIfNeeded() override {}
    void syncChatHistory(bool) override {}
    void endScreenGlow() override {}
};

void islandUpdate(benchmark::State& state) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_island_update";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);

    core::FakeClock clock;
    auto preferences = core::Preferences::inMemory();
    core::NotificationBus bus;
    IdleFocus focus;
    voice::MokuTaskTimer voiceTimer(*preferences);
    island::VoiceTaskTimer taskTimer(voiceTimer);
    voice::MokuTaskTimer::deadlinePreference.write(*preferences, clock.now().toSecsSinceEpoch() + 3600.0);
    meetings::MeetingActivity activity(bus);
    island::RecorderMeetingFlags meeting(activity);
    SilentConversation live;
    QuietSurroundings surroundings;
    BusyReadings readings(clock.now().toSecsSinceEpoch());
    platform::MemoryMediaPlayers players;
    island::MokuNowPlaying nowPlaying(players, clock);
    platform::MemoryClipboard clipboardSource;
    island::MokuClipboardHistory clipboard(clipboardSource, clock, clock);
    platform::MemoryPointerWatch pointer;
    QTemporaryDir data;
    pocket::NoPocketLibrary library;
    pocket::PocketStore drawers({data.filePath(QStringLiteral("pocket.json")),
                                 std::nullopt,
                                 *preferences,
                                 clock,
                                 clock,
                                 platform::ApplicationFolders({}),
                                 library,
                                 {}});
    island::MokuNotchIsland island({*preferences, clock, clock, bus,
                                    island::IslandNeighbours{focus, taskTimer, meeting, live, surroundings, readings},
                                    nowPlaying, clipboard, pointer, drawers});
    island.show();
    for (auto _ : state) {
        clock.setUptime(clock.uptime() + std::chrono::milliseconds(500));
        clock.setNow(clock.now().addMSecs(500));
        island.update();
    }
    island.hide();
}
const bool kGoalIslandUpdate =
    tavlo::bench::timeGoal("islandUpdate", tavlo::bench::IterationClock::wall, 50, benchmark::kMicrosecond,
                           "one island update with every module on");
BENCHMARK(islandUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
