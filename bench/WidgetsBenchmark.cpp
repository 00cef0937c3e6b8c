#include "WidgetsBenchmark.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace tavlo::bench {

int runBenchmarksWithWidgets(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace tavlo::bench
