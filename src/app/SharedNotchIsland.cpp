#include "app/ShellVoice.h"
#include "assistant/tools/ZiboScreenAura.h"
#include "core/NotificationBus.h"
#include "core/Preferences.h"
#include "island/MokuClipboardHistory.h"
#include "island/MokuNotchIsland.h"
#include "island/MokuNowPlaying.h"
#include "island/PlaceholderNeighbours.h"
#include "island/RecorderMeetingFlags.h"
#include "island/SystemIslandReadings.h"
#include "island/VoiceTaskTimer.h"
#include "platform/linux/X11PointerWatch.h"
#include "pocket/PocketStore.h"
#include "voice/MokuTaskTimer.h"
#include "voice/MokuVoice.h"
#include "voice/live/ZiboLiveSession.h"

namespace tavlo::island {
namespace {

// The vude and the weather are not built yet; the chat history and the
// assistant's glow are.
class ShellSurroundings : public PlaceholderSurroundings {
public:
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
    static PlaceholderFocus focus;
    static VoiceTaskTimer taskTimer(voice::MokuTaskTimer::shared());
    static RecorderMeetingFlags meeting;
    static ShellLiveSession live;
    static ShellSurroundings surroundings;
    static auto* island = new MokuNotchIsland(
        {core::Preferences::shared(), core::systemClock(), core::systemScheduler(), core::NotificationBus::shared(),
         IslandNeighbours{focus, taskTimer, meeting, live, surroundings, SystemIslandReadings::shared()},
         MokuNowPlaying::shared(), MokuClipboardHistory::shared(), platform::X11PointerWatch::shared(),
         pocket::PocketStore::shared()});
    return *island;
}

}  // namespace tavlo::island
