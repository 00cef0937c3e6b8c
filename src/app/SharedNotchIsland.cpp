#include "app/IslandViews.h"
#include "app/ShellVoice.h"
#include "app/VudeFocusSession.h"
#include "assistant/tools/ZiboScreenAura.h"
#include "core/NotificationBus.h"
#include "core/Preferences.h"
#include "core/ProcessTime.h"
#include "island/MokuClipboardHistory.h"
#include "island/MokuNotchIsland.h"
#include "island/MokuNowPlaying.h"
#include "island/RecorderMeetingFlags.h"
#include "island/SystemIslandReadings.h"
#include "island/VoiceTaskTimer.h"
#include "platform/linux/X11PointerWatch.h"
#include "pocket/PocketStore.h"
#include "voice/MokuTaskTimer.h"
#include "voice/MokuVoice.h"
#include "voice/live/ZiboLiveSession.h"
#include "vude/ZiboFocus.h"
#include "vude/ZiboVudeAppearance.h"
#include "vude/ZiboWeather.h"
#include "vude/views/ZiboVudeLocal.h"

namespace tavlo::island {
namespace {

// The vude strip, the weather, the chat history and the assistant's glow.
class ShellSurroundings : public IslandSurroundings {
public:
    void showVude() override { vude::views::ZiboVudeLocal::shared().show(); }
    void refreshWeatherIfNeeded() override { vude::ZiboWeather::shared().refreshIfNeeded(); }
    void syncChatHistory(bool force) override { app::sharedVoiceHub().syncHistory(force); }
    void endScreenGlow() override { assistant::tools::ZiboScreenAura::shared().end(); }
};

// The character talks while the live conversation speaks.
class ShellLiveSession : public LiveSession {
public:
    bool speaking() const override {
        return voice::live::ZiboLiveSession::shared().phase() == voice::live::ZiboLiveSession::Phase::speaking;
    }
};

}  // namespace

// Defined by the shell: the island's neighbours live in the subsystems around it.
MokuNotchIsland& MokuNotchIsland::shared() {
    static app::VudeFocusSession focus(vude::ZiboFocus::shared());
    static VoiceTaskTimer taskTimer(voice::MokuTaskTimer::shared());
    static RecorderMeetingFlags meeting(meetings::MeetingActivity::shared());
    static ShellLiveSession live;
    static ShellSurroundings surroundings;
    static auto* island = [&] {
        auto* made = new MokuNotchIsland(
            {core::Preferences::shared(), core::processClock(), core::processScheduler(),
             core::NotificationBus::shared(),
             IslandNeighbours{focus, taskTimer, meeting, live, surroundings, SystemIslandReadings::shared()},
             MokuNowPlaying::shared(), MokuClipboardHistory::shared(), platform::X11PointerWatch::shared(),
             pocket::PocketStore::shared()});
        // The model carries the desktop's reduce-motion wish to the island's views.
        auto& appearance = vude::ZiboVudeAppearance::shared();
        made->model().setReduceMotion(appearance.reduceMotion());
        QObject::connect(&appearance, &vude::ZiboVudeAppearance::reduceMotionChanged, made,
                         [made, &appearance] { made->model().setReduceMotion(appearance.reduceMotion()); });
        app::installIslandViews(*made, {focus, taskTimer, meeting});
        return made;
    }();
    return *island;
}

}  // namespace tavlo::island
