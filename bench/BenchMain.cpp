#include "RegisteredBenchmarks.h"

// The main of a benchmark program without its own: benchmark_main's, with the goal lines.
int main(int argc, char** argv) {
    return tavlo::bench::runRegisteredBenchmarks(argc, argv);
}
