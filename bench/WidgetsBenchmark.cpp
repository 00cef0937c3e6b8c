#include "WidgetsBenchmark.h"

#include <QApplication>

#include "RegisteredBenchmarks.h"

namespace tavlo::bench {

int runBenchmarksWithWidgets(int argc, char** argv) {
    QApplication application(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}

}  // namespace tavlo::bench
