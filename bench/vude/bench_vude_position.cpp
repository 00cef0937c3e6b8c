// The vude's position() with 20 drawers and two pinned applications when
// nothing changed since the last call, the call every preference, store and
// screen change ends in (goal: under 100 µs).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include "../TimeGoals.h"
#include "platform/memory/MemoryWindowKeyboard.h"
#include "platform/memory/MemoryWindowPinning.h"
#include "platform/memory/MemoryWindowPlacement.h"
#include "vude/VudeBenchServices.h"
#include "vude/views/VudePopoverContent.h"
#include "vude/views/ZiboVudeLocal.h"
#include "vude/views/ZiboVudeStrip.h"
#include "vude/views/ZiboVudeWindowControls.h"

namespace {

const bool kGoalPositionUnchanged =
    tavlo::bench::timeGoal("BM_PositionUnchanged", tavlo::bench::IterationClock::wall, 100, benchmark::kMicrosecond,
                           "placing the vude after a screen change that moves nothing");

using namespace tavlo;
using namespace tavlo::vude;
using namespace tavlo::vude::views;

constexpr int kDrawers = 20;

void BM_PositionUnchanged(benchmark::State& state) {
    tavlo::vude::bench::VudeBenchServices services;
    auto& pocket = services.pocket;
    auto& applications = services.applications;
    // The inbox and 19 more.
    for (int drawer = 1; pocket.drawers().size() < kDrawers; ++drawer)
        pocket.createDrawer(QStringLiteral("Çekmece %1").arg(drawer));
    const QString folder = services.folders.folders().constFirst();
    for (const QString& name : {QStringLiteral("editor"), QStringLiteral("terminal")}) {
        QDir().mkpath(folder);
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".desktop");
        QFile entry(path);
        entry.open(QIODevice::WriteOnly);
        entry.write("[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=" + name.toUtf8() + "\n");
        entry.close();
        applications.add(QUrl::fromLocalFile(path));
    }
    platform::MemoryWindowPinning pinning;
    platform::MemoryWindowPlacement placement;
    platform::MemoryWindowKeyboard keyboard;
    ZiboVudeWindowControls controls;
    tavlo::vude::bench::NoContent content;
    const VudeStripServices stripServices = services.stripServices(content);
    ZiboVudeLocal local(
        {*services.preferences, services.clock, services.bus, pocket, applications, services.weather,
         services.appearance, services.model, pinning, placement, controls, services.compositing, keyboard},
        {[&](VudeOwner& owner) -> QWidget* { return new ZiboVudeStrip(stripServices, owner); },
         [] { return new QWidget; }, [](const QString&) { return new QWidget; }});
    local.show();
    if (pocket.drawers().size() != kDrawers) state.SkipWithError("the drawers were not made");
    const QRect placed = local.panel()->geometry();

    for (auto _ : state) local.position();

    if (local.panel()->geometry() != placed) state.SkipWithError("the panel moved");
    state.counters["drawers"] = double(pocket.drawers().size());
    state.counters["pinned"] = double(applications.applications().size());
}
BENCHMARK(BM_PositionUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
