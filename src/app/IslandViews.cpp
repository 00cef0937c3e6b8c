#include "app/IslandViews.h"

#include "app/LiveSessionConversation.h"
#include "app/ShellLaterViews.h"
#include "app/ShellVoice.h"
#include "capabilities/AgendaSource.h"
#include "core/Preferences.h"
#include "core/ProcessTime.h"
#include "island/MokuClipboardHistory.h"
#include "island/MokuNotchIsland.h"
#include "island/MokuNowPlaying.h"
#include "island/MokuShelf.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/ProgramFileTools.h"
#include "platform/linux/QtClipboard.h"
#include "pocket/PocketActions.h"
#include "pocket/PocketStore.h"
#include "surfaces/HubPanelVoice.h"
#include "surfaces/IslandFocusCard.h"
#include "surfaces/IslandFocusWidget.h"
#include "surfaces/IslandWeatherWidget.h"
#include "surfaces/MokuIslandClipboardView.h"
#include "surfaces/MokuIslandHome.h"
#include "surfaces/MokuIslandOpenView.h"
#include "surfaces/MokuIslandPocketView.h"
#include "surfaces/MokuIslandShelfView.h"
#include "surfaces/MokuIslandView.h"
#include "surfaces/NotchIslandControls.h"
#include "surfaces/ShelfCommands.h"
#include "voice/MokuTaskTimer.h"
#include "voice/live/ZiboLiveSession.h"
#include "vude/ZiboFocus.h"
#include "vude/ZiboVudeAppearance.h"
#include "vude/ZiboWeather.h"

namespace tavlo::app {

namespace {

using island::MokuIslandTab;

// The island's own home views besides the views it shares with the vude.
class IslandLaterViews : public ShellLaterViews {
public:
    IslandLaterViews(std::function<surfaces::SurfaceEnvironment()> environment, surfaces::IslandControls& controls)
        : ShellLaterViews(std::move(environment)), controls_(controls) {}

    QWidget* focusCard() override {
        return new surfaces::IslandFocusCard(
            {environment(), controls_, vude::ZiboFocus::shared(),
             [](int minutes) { voice::MokuTaskTimer::shared().start(minutes, core::processClock().now()); }});
    }
    QWidget* focusWidget() override {
        return new surfaces::IslandFocusWidget({environment(), controls_, vude::ZiboFocus::shared()});
    }
    QWidget* weatherWidget() override {
        return new surfaces::IslandWeatherWidget(environment(), vude::ZiboWeather::shared());
    }

private:
    surfaces::IslandControls& controls_;
};

// The services every island view of this process shares.
struct IslandViewServices {
    island::MokuNotchIsland& island;
    IslandViewNeighbours neighbours;
    vude::ZiboVudeAppearance& appearance = vude::ZiboVudeAppearance::shared();
    surfaces::NotchIslandControls controls{island};
    LiveSessionConversation live{voice::live::ZiboLiveSession::shared()};
    IslandLaterViews later{[this] { return environment(); }, controls};
    surfaces::HubPanelVoice voice{sharedVoiceHub()};
    platform::QtClipboard pasteboard{nullptr};
    surfaces::ShelfCommands shelf{island::MokuShelf::shared(), controls, platform::LinuxWorkspace::shared(), pasteboard,
                                  platform::ProgramFileTools::shared()};

    surfaces::SurfaceEnvironment environment() {
        return {core::processClock(), core::processScheduler(), core::Preferences::shared(), appearance};
    }

    QWidget* makeTab(MokuIslandTab tab) {
        switch (tab) {
            case MokuIslandTab::home:
                return new surfaces::MokuIslandHome({environment(), island.model(), controls,
                                                     island::MokuNowPlaying::shared(), capabilities::sharedCalendar(),
                                                     neighbours.focus, neighbours.taskTimer, neighbours.meeting,
                                                     later});
            case MokuIslandTab::pocket:
                return new surfaces::MokuIslandPocketView({environment(), island.model(), controls,
                                                           pocket::PocketStore::shared(),
                                                           pocket::PocketActions::shared()});
            case MokuIslandTab::ai:
                return later.chatTab();
            case MokuIslandTab::meet:
                return later.meetTab();
            case MokuIslandTab::notifications:
                return later.notificationsTab(false);
            case MokuIslandTab::shelf:
                return new surfaces::MokuIslandShelfView(appearance, shelf);
            case MokuIslandTab::clipboard:
                return new surfaces::MokuIslandClipboardView(environment(), island::MokuClipboardHistory::shared());
        }
        return new QWidget;
    }

    QWidget* makeView() {
        return new surfaces::MokuIslandView(
            {environment(), island.model(), controls, island::MokuNowPlaying::shared(), live, [this]() -> QWidget* {
                 return new surfaces::MokuIslandOpenView({environment(), island.model(), controls, live, voice,
                                                          [this](MokuIslandTab tab) { return makeTab(tab); }});
             }});
    }
};

}  // namespace

void installIslandViews(island::MokuNotchIsland& island, IslandViewNeighbours neighbours) {
    island.makeView = [&island, neighbours]() -> QWidget* {
        static IslandViewServices services{island, neighbours};
        return services.makeView();
    };
}

}  // namespace tavlo::app
