// The heap of a process whose vude strip, shown on an X server, has its
// widgets popover opened 2,500 times as a user does: a click on the strip's
// widgets button and then Escape, both through the X server's input (XTest),
// with all five widgets on and a colour scheme chosen for the vude that the
// application is not painted in. Reported: the heap in use and the resident
// memory after every 250 openings, and their growth per opening over the last
// 2,000 (goal: at most 150 bytes an opening, so 300 kB over those 2,000: both
// level off). Without an X display the program runs itself again under
// tests/support/with-xvfb.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QFile>

#include "../GoalReport.h"
#include "../RunUnderWrapper.h"
#include "../WidgetsBenchmark.h"
#include "capabilities/AgendaSource.h"
#include "island/MokuNowPlaying.h"
#include "platform/linux/X11EscapeKey.h"
#include "platform/memory/MemoryMediaPlayers.h"
#include "support/BuildPaths.h"
#include "vude/FocusEffects.h"
#include "vude/VudeBenchServices.h"
#include "vude/ZiboFocus.h"
#include "vude/views/VudeOwner.h"
#include "vude/views/VudePopoverContent.h"
#include "vude/views/ZiboVudeDestination.h"
#include "vude/views/ZiboVudeStrip.h"
#include "vude/views/ZiboVudeWidgets.h"
#include "vude_views_x11/WidgetsPopoverByHand.h"

namespace {

using namespace tavlo;
using namespace tavlo::vude;
using namespace tavlo::vude::views;

constexpr int kOpenings = 2500;
constexpr int kReportEvery = 250;
constexpr int kWarmUp = 500;
constexpr double kGrowthGoalBytesPerOpening = 150;

class QuietEffects : public FocusCompanion, public DoNotDisturb, public SystemVude {
public:
    void showCompanion() override {}
    void hideCompanion(bool) override {}
    void startSpotlight() override {}
    void stopSpotlight() override {}
    void start(std::optional<bool>, std::function<void(bool)>) override {}
    void end() override {}
    void putBack(bool, std::function<void()> applied) override { applied(); }
    bool hidden() const override { return false; }
    void setHidden(bool) override {}
};

class EmptyCalendar : public capabilities::AgendaSource {
public:
    capabilities::AgendaState state() const override { return {}; }
    void refresh(const QDateTime&) override {}
};

// The strip's popovers: the real widgets view, over services a test drives.
class WidgetsContent : public VudePopoverContent {
public:
    explicit WidgetsContent(std::function<VudeWidgetsServices()> services) : services_(std::move(services)) {}
    QWidget* drawer(const QString&, const QString&) override { return new QWidget; }
    QWidget* widgets(std::function<void()> close) override {
        return new ZiboVudeWidgets(services_(), std::move(close));
    }
    QWidget* meet() override { return new QWidget; }
    QWidget* notifications() override { return new QWidget; }

private:
    std::function<VudeWidgetsServices()> services_;
};

// The heap in use: every arena's allocations and the blocks mapped on their own.
double heapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// The process's resident memory (VmRSS), what a user sees the process take.
double residentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024;
    return 0;
}

void BM_WidgetsPopoverOpenings(benchmark::State& state) {
    tavlo::vude::bench::VudeBenchServices services;
    auto& preferences = *services.preferences;
    auto& clock = services.clock;
    platform::MemoryMediaPlayers players;
    island::MokuNowPlaying media(players, clock);
    EmptyCalendar calendar;
    QuietEffects effects;
    ZiboFocus focus({preferences, clock, clock, effects, effects, effects});
    // The calendar publishes rarely, as the real one does: every view follows it until the view is gone.
    QObject calendarChanges;
    const auto followCalendar = [&](QObject* context, std::function<void()> changed) {
        QObject::connect(&calendarChanges, &QObject::objectNameChanged, context, std::move(changed));
    };
    WidgetsContent content([&] {
        return VudeWidgetsServices{preferences,
                                   clock,
                                   clock,
                                   services.model,
                                   media,
                                   calendar,
                                   followCalendar,
                                   focus,
                                   services.weather,
                                   services.appearance,
                                   [](const QString&) {}};
    });
    // A scheme chosen for the vude that the application is not painted in: the popover paints in a palette of its
    // own.
    services.preferences->set(ZiboVudeAppearance::key.name, QStringLiteral("dark"));
    // Escape anywhere on the display closes the popover, as in the program.
    platform::X11EscapeKey escape;
    tavlo::vude::bench::NoOwner owner;
    ZiboVudeStrip strip(services.stripServices(content, &escape), owner);
    strip.resize(strip.vudeSize().toSize());
    strip.QWidget::show();
    if (!QTest::qWaitForWindowExposed(&strip, 20'000) ||
        !QTest::qWaitFor([&] { return !strip.mapToGlobal(QPoint(0, 0)).isNull(); }, 5000)) {
        state.SkipWithError("the strip was not shown on the X display");
        return;
    }
    views::test::WidgetsPopoverByHand hand(strip);
    if (!hand.ok()) {
        state.SkipWithError("no XTest input on the X display");
        return;
    }

    QList<double> heap;
    QList<double> resident;
    int opened = 0;
    for (auto _ : state) {
        if (!hand.openAndEscape()) {
            state.SkipWithError("the popover did not open, paint or close");
            return;
        }
        if (++opened % kReportEvery == 0) {
            heap.append(heapBytes());
            resident.append(residentBytes());
        }
    }
    if (opened != kOpenings || heap.size() != kOpenings / kReportEvery) {
        state.SkipWithError("the openings were not all made");
        return;
    }
    for (int index = 0; index < heap.size(); ++index) {
        const std::string at =
            QStringLiteral("%1").arg((index + 1) * kReportEvery, 4, 10, QLatin1Char('0')).toStdString();
        state.counters["heap_kB_at_" + at] = heap[index] / 1024;
        state.counters["resident_kB_at_" + at] = resident[index] / 1024;
    }
    const int warm = kWarmUp / kReportEvery - 1;
    const double heapGrowth = (heap.last() - heap[warm]) / 1024;
    const double residentGrowth = (resident.last() - resident[warm]) / 1024;
    const double heapPerOpening = heapGrowth * 1024 / (kOpenings - kWarmUp);
    const double residentPerOpening = residentGrowth * 1024 / (kOpenings - kWarmUp);
    state.counters["growth_kB_after_warm_up"] = heapGrowth;
    state.counters["growth_B_per_opening"] = heapPerOpening;
    state.counters["resident_growth_kB_after_warm_up"] = residentGrowth;
    state.counters["resident_growth_B_per_opening"] = residentPerOpening;
    tavlo::bench::reportGoal("heap growth per opening over the 2,000 openings after warm-up", heapPerOpening,
                             tavlo::bench::Bound::atMost, kGrowthGoalBytesPerOpening, "B");
    tavlo::bench::reportGoal("resident growth per opening over the 2,000 openings after warm-up", residentPerOpening,
                             tavlo::bench::Bound::atMost, kGrowthGoalBytesPerOpening, "B");
}
BENCHMARK(BM_WidgetsPopoverOpenings)->Iterations(kOpenings)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    tavlo::bench::runUnderWrapperUnless([] { return !qEnvironmentVariableIsEmpty("DISPLAY"); },
                                        tavlo::build_paths::kXvfbWrapper, "TAVLO_BENCH_UNDER_XVFB", argc, argv);
    // Real windows on the X server, whose input the openings go through.
    qputenv("QT_QPA_PLATFORM", "xcb");
    return tavlo::bench::runBenchmarksWithWidgets(argc, argv);
}
