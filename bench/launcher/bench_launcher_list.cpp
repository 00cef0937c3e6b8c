// The launcher list over 5,000 saved entries and 2,000 installed applications:
// one keystroke in its search field, shown on the next turn as the list does,
// up to the repainted window (goal: under 16 ms on the main thread).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "../TimeGoals.h"
#include "LauncherBenchData.h"
#include "launcher/views/EntryListModel.h"
#include "launcher/views/ItemList.h"
#include "launcher/views/SearchField.h"

namespace {

const bool kGoalListKeystroke =
    tavlo::bench::timeGoal("BM_ListKeystroke", tavlo::bench::IterationClock::wall, 16, benchmark::kMillisecond,
                           "one keystroke in the launcher list, shown");

using namespace tavlo;

// Each iteration types one more letter of a query, or clears it, as a user
// would: the search, the new entries, their layout and the paint of what shows.
void BM_ListKeystroke(benchmark::State& state) {
    bench::LauncherInputs& in = bench::inputs();
    launcher::views::ItemList list(*in.store, *in.catalog, *in.preferences, in.clock, [](const launcher::Item&) {}, {});
    list.resize(360, 420);
    list.show();
    QCoreApplication::processEvents();
    const QString query = QStringLiteral("ışık 1");
    qsizetype typed = 0;
    qsizetype shown = 0;
    double slowest = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        typed = (typed + 1) % (query.size() + 1);
        list.searchField()->setText(query.left(typed));
        in.clock.runNextTurns();
        QCoreApplication::processEvents();
        list.repaint();
        slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
        shown += list.entries()->rowCount();
    }
    state.counters["rows/keystroke"] = benchmark::Counter(double(shown) / double(state.iterations()));
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_ListKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
