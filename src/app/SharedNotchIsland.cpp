#include <QApplication>
#include <QEvent>
#include <QWidget>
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
#include "platform/linux/LogindSleepAndLock.h"
#include "platform/linux/X11PointerWatch.h"
#include "pocket/PocketStore.h"
#include "surfaces/MotionAudience.h"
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

// Tells the island whether anybody can see it: again whenever the screen's
// blanking, the session's lock or a window's covering changes, and whenever
// one of the program's windows is shown or hidden. Each shown window is
// followed, so that its covering is told too.
class IslandAudienceFollower : public QObject {
public:
    explicit IslandAudienceFollower(MokuNotchIsland& island) : QObject(&island), island_(island) {
        connect(&surfaces::MotionAudience::shared(), &surfaces::MotionAudience::changed, this,
                &IslandAudienceFollower::tell);
        qApp->installEventFilter(this);
        tell();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || !widget->isWindow()) return false;
        if (type == QEvent::Show) surfaces::MotionAudience::shared().watch(widget);
        tell();
        return false;
    }

private:
    void tell() { island_.setSeen(surfaces::MotionAudience::shared().seesAnyWindow()); }

    MokuNotchIsland& island_;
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
        new IslandAudienceFollower(*made);
        // A focus session's end or a task timer's clear must come on time while nobody looks.
        QObject::connect(&vude::ZiboFocus::shared(), &vude::ZiboFocus::sessionChanged, made,
                         [made] { made->dueTimesChanged(); });
        QObject::connect(&voice::MokuTaskTimer::shared(), &voice::MokuTaskTimer::aboutToChange, made,
                         [made] { made->dueTimesChanged(); });
        QObject::connect(&platform::LogindSleepAndLock::shared(), &platform::SleepAndLock::didWake, made,
                         [made] { made->woke(); });
        return made;
    }();
    return *island;
}

}  // namespace tavlo::island
