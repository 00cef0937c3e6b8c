// The island's views in the ordered-out island panel must cost nothing while
// they wait: building them starts no repeating timer (track tick, equalizer,
// face frames), which the fake scheduler counts; the notifications tick
// belongs to a view not built yet. One frame of the animated
// face at the vude's 36 points should take well under 0.5 ms.
#include <benchmark/benchmark.h>
#include <QImage>
#include <QVBoxLayout>

#include "../TimeGoals.h"
#include "island/MokuClipboardHistory.h"
#include "platform/memory/MemoryClipboard.h"
#include "surfaces/Equalizer.h"
#include "surfaces/IslandFixture.h"
#include "surfaces/MokuIslandClipboardView.h"
#include "surfaces/MokuIslandHome.h"
#include "surfaces/MokuIslandOpenView.h"
#include "surfaces/MokuIslandView.h"
#include "surfaces/PlaceholderLaterViews.h"
#include "surfaces/TrackProgress.h"
#include "surfaces/ZiboFace.h"

namespace {

using namespace tavlo::surfaces;
namespace island = tavlo::island;
namespace platform = tavlo::platform;
using namespace std::chrono_literals;

struct HiddenPanel : tavlo::surfaces::test::IslandFixture {
    PlaceholderLaterViews later;
    platform::MemoryClipboard pasteboard;
    island::MokuClipboardHistory clipboard{pasteboard, clock, clock};
    QWidget panel;

    // Every view that can tick, built inside a panel that is never shown:
    // the pill with music playing (face, equalizer), the open panel on the
    // home tab with all its cards, the clipboard tab and a playing track's bar.
    HiddenPanel() {
        model.setActivity(island::activity::Music{true});
        model.setHomeCards(island::homeCards::allCases());
        auto* layout = new QVBoxLayout(&panel);
        layout->addWidget(new MokuIslandView({environment, model, controls, media, live, {}}));
        layout->addWidget(new MokuIslandOpenView({environment, model, controls, live, voice, [this](auto) -> QWidget* {
                                                      return new MokuIslandHome({environment, model, controls, media,
                                                                                 calendar, focus, taskTimer, meeting,
                                                                                 later});
                                                  }}));
        layout->addWidget(new MokuIslandClipboardView(environment, clipboard));
        island::MokuTrack track;
        track.playing = true;
        track.duration = 200;
        layout->addWidget(new TrackProgress(environment, track));
        layout->addWidget(new Equalizer(environment, true, false));
        layout->addWidget(new ZiboFace(environment, island::ZiboExpression::happy, 36, true));
    }
};

void BM_HiddenPanelBuildsWithoutRepeatingTimers(benchmark::State& state) {
    for (auto _ : state) {
        HiddenPanel hidden;
        hidden.clock.advance(2s);
        if (hidden.clock.pendingTimers() != 0) {
            state.SkipWithError("a view of the ordered-out panel runs a timer");
            return;
        }
        state.PauseTiming();
        // The same views shown do tick, so the count above means something.
        hidden.panel.show();
        const bool ticks = hidden.clock.pendingTimers() > 0;
        state.ResumeTiming();
        if (!ticks) {
            state.SkipWithError("the views never tick, even when shown");
            return;
        }
    }
    state.counters["timers_while_hidden"] = 0;
}
BENCHMARK(BM_HiddenPanelBuildsWithoutRepeatingTimers)->Unit(benchmark::kMillisecond);

void BM_AnimatedFaceFrameAt36(benchmark::State& state) {
    tavlo::surfaces::test::SurfaceFixture fixture;
    ZiboFace face(fixture.environment, island::ZiboExpression::talk, 36, true);
    face.show();
    if (!face.isAnimating()) {
        state.SkipWithError("the face draws no frames");
        return;
    }
    QImage frame(36, 36, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        face.render(&frame);
        fixture.clock.advance(16ms);
    }
}
const bool kGoalAnimatedFaceFrame =
    tavlo::bench::timeGoal("BM_AnimatedFaceFrameAt36", tavlo::bench::IterationClock::wall, 0.5, benchmark::kMillisecond,
                           "one frame of the animated face at 36 points");
BENCHMARK(BM_AnimatedFaceFrameAt36)->Unit(benchmark::kMicrosecond);

}  // namespace
