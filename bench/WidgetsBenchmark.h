#pragma once

namespace tavlo::bench {

// Runs the registered benchmarks inside a QApplication, for programs that
// measure widgets. A program registered with WIDGETS gets a main() that
// calls it; one that first does work of its own calls it from its main().
int runBenchmarksWithWidgets(int argc, char** argv);

}  // namespace tavlo::bench
