#include <gtest/gtest.h>

#include <vector>

#include "voice/live/StreamStart.h"

namespace tavlo::voice::live {
namespace {

struct Reading {
    double now;
    double seconds;
    double expectedStart;
};

struct StartCase {
    const char* name;
    std::vector<Reading> readings;
};

// The stream's true start is 10.000 s; readings come late by a few milliseconds.
TEST(StreamStartTest, FollowsTheEarliestReadingAndMovesLaterOnlyAfterAStall) {
    const std::vector<StartCase> cases = {
        {"late readings keep the earliest start",
         {{10.102, 0.100, 10.002}, {10.205, 0.200, 10.002}, {10.301, 0.300, 10.001}, {10.404, 0.400, 10.001}}},
        {"jitter under the tolerance never moves it later",
         {{10.100, 0.100, 10.000}, {10.604, 0.600, 10.000}, {11.104, 1.100, 10.000}, {11.604, 1.600, 10.000}}},
        {"a stall of 50 ms moves it once every reading of a window agrees",
         {{10.100, 0.100, 10.000},
          {10.650, 0.600, 10.000},
          {11.151, 1.100, 10.050},
          {11.651, 1.600, 10.050},
          {12.152, 2.100, 10.050}}},
        {"one early outlier ages out",
         {{10.080, 0.100, 9.980}, {10.600, 0.600, 9.980}, {11.101, 1.100, 10.000}, {11.600, 1.600, 10.000}}},
    };
    for (const StartCase& c : cases) {
        StreamStart start;
        for (const Reading& r : c.readings)
            EXPECT_NEAR(start.update(r.now, r.seconds), r.expectedStart, 1e-9) << c.name << " at " << r.now;
    }
}

}  // namespace
}  // namespace tavlo::voice::live
