#include "WidgetsBenchmark.h"

int main(int argc, char** argv) {
    return tavlo::bench::runBenchmarksWithWidgets(argc, argv);
}
