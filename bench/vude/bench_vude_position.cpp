// The vude's position() with 20 drawers and two pinned applications when
// nothing changed since the last call, the call every preference, store and
// screen change ends in (goal: under 100 µs).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include "core/Clock.h"
#include "core/NotificationBus.h"
#include "core/Preferences.h"
#include "island/MokuIslandModel.h"
#include "platform/ApplicationFolders.h"
#include "platform/memory/MemoryDesktopSettings.h"
#include "platform/memory/MemoryEscapeKey.h"
#include "platform/memory/MemoryLocationSource.h"
#include "platform/memory/MemoryPointerWatch.h"
#include "platform/memory/MemoryWindowPinning.h"
#include "platform/memory/MemoryWorkspace.h"
#include "pocket/PocketLibrary.h"
#include "pocket/PocketStore.h"
#include "surfaces/SurfaceAppearance.h"
#include "vude/ZiboVudeAppearance.h"
#include "vude/ZiboVudeApplications.h"
#include "vude/ZiboWeather.h"
#include "vude/views/VudePopoverContent.h"
#include "vude/views/ZiboVudeLocal.h"
#include "vude/views/ZiboVudeStrip.h"
#include "vude/views/ZiboVudeWindowControls.h"

namespace {

using namespace tavlo;
using namespace tavlo::vude;
using namespace tavlo::vude::views;

constexpr int kDrawers = 20;

class StillFace : public surfaces::SurfaceAppearance {
public:
    bool dark() const override { return false; }
    bool reducesMotion() const override { return true; }
};

// No popover opens while the benchmark runs.
class NoContent : public VudePopoverContent {
public:
    QWidget* drawer(const QString&, const QString&) override { return new QWidget; }
    QWidget* widgets(std::function<void()>) override { return new QWidget; }
    QWidget* meet() override { return new QWidget; }
    QWidget* notifications() override { return new QWidget; }
};

void BM_PositionUnchanged(benchmark::State& state) {
    QTemporaryDir home;
    const auto preferences = core::Preferences::inMemory();
    core::FakeClock clock;
    core::NotificationBus bus;
    pocket::NoPocketLibrary library;
    const platform::ApplicationFolders folders({home.filePath(QStringLiteral("applications"))});
    pocket::PocketStore pocket({home.filePath(QStringLiteral("pocket.json")), std::nullopt, *preferences, clock, clock,
                                folders, library, pocket::FileMover()});
    // The inbox and 19 more.
    for (int drawer = 1; pocket.drawers().size() < kDrawers; ++drawer)
        pocket.createDrawer(QStringLiteral("Çekmece %1").arg(drawer));
    platform::MemoryWorkspace workspace;
    ZiboVudeApplications applications(*preferences, workspace, folders);
    for (const QString name : {QStringLiteral("editor"), QStringLiteral("terminal")}) {
        QDir().mkpath(folders.folders().constFirst());
        const QString path = folders.folders().constFirst() + QLatin1Char('/') + name + QStringLiteral(".desktop");
        QFile entry(path);
        entry.open(QIODevice::WriteOnly);
        entry.write("[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=" + name.toUtf8() + "\n");
        entry.close();
        applications.add(QUrl::fromLocalFile(path));
    }
    QNetworkAccessManager network;
    platform::MemoryLocationSource location;
    ZiboWeather weather({*preferences, clock, network, location, QUrl(QStringLiteral("http://127.0.0.1:9")),
                         QUrl(QStringLiteral("http://127.0.0.1:9")), [] { return QStringLiteral("tr"); },
                         [] { return false; }});
    platform::MemoryDesktopSettings desktop;
    ZiboVudeAppearance appearance(*preferences, desktop, [](std::optional<ColorScheme>) {});
    island::MokuIslandModel model(*preferences);
    StillFace face;
    platform::MemoryPointerWatch pointer;
    platform::MemoryEscapeKey escape;
    platform::MemoryWindowPinning pinning;
    ZiboVudeWindowControls controls;
    NoContent content;
    const VudeStripServices stripServices{*preferences, bus,        pocket, applications,
                                          weather,      appearance, model,  {clock, clock, *preferences, face},
                                          pointer,      escape,     content};
    ZiboVudeLocal local({*preferences, clock, bus, pocket, applications, weather, appearance, model, pinning, controls,
                         [] { return true; }},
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
