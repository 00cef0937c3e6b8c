// The launcher list over 5,000 saved entries and 2,000 installed applications:
// one keystroke in its search field, shown on the next turn as the list does
// (goal: under 16 ms on the main thread).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "LauncherBenchData.h"
#include "launcher/views/ItemList.h"
#include "launcher/views/SearchField.h"

namespace {

using namespace tavlo;

QApplication& widgets() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// Each iteration types one more letter of a query, or clears it, as a user would.
void BM_ListKeystroke(benchmark::State& state) {
    widgets();
    bench::LauncherInputs& in = bench::inputs();
    launcher::views::ItemList list(*in.store, *in.catalog, *in.preferences, in.clock, [](const launcher::Item&) {}, {});
    list.resize(360, 420);
    list.show();
    const QString query = QStringLiteral("ışık 1");
    qsizetype typed = 0;
    qsizetype shown = 0;
    for (auto _ : state) {
        typed = (typed + 1) % (query.size() + 1);
        list.searchField()->setText(query.left(typed));
        in.clock.runNextTurns();
        // The event loop deletes the rows the rebuild let go of; that is part of a keystroke's cost.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shown += list.visibleItems().size();
    }
    state.counters["rows/keystroke"] = benchmark::Counter(double(shown) / state.iterations());
}
BENCHMARK(BM_ListKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
