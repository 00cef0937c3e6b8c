#include "app/IslandViews.h"

#include "core/Preferences.h"
#include "island/MokuNotchIsland.h"
#include "island/MokuNowPlaying.h"
#include "surfaces/MokuIslandView.h"
#include "surfaces/NotchIslandControls.h"
#include "surfaces/PaletteAppearance.h"
#include "surfaces/PlaceholderLiveConversation.h"

namespace tavlo::app {

void installIslandViews(island::MokuNotchIsland& island) {
    island.makeView = [&island]() -> QWidget* {
        static surfaces::PaletteAppearance appearance(island.model());
        static surfaces::NotchIslandControls controls(island);
        static surfaces::PlaceholderLiveConversation live;
        const surfaces::SurfaceEnvironment environment{core::systemClock(), core::systemScheduler(),
                                                       core::Preferences::shared(), appearance};
        return new surfaces::MokuIslandView(
            {environment, island.model(), controls, island::MokuNowPlaying::shared(), live, {}});
    };
}

}  // namespace tavlo::app
