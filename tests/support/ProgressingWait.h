#pragma once

#include <QDeadlineTimer>
#include <QTest>
#include <chrono>
#include <functional>

namespace tavlo::test {

// Runs the event loop until `done` holds, for as long as the work it waits for keeps going: `progress` (a count
// that grows as the work goes on) changed within the last `still`. A loaded machine only slows such work down, so
// no bound on its whole length is set; false once the work stopped moving.
inline bool waitWhileProgressing(const std::function<bool()>& done, const std::function<qint64()>& progress,
                                 std::chrono::milliseconds still = std::chrono::seconds(30)) {
    qint64 last = progress();
    QDeadlineTimer quiet(still);
    while (!QTest::qWaitFor(done, 100)) {
        if (const qint64 now = progress(); now != last) {
            last = now;
            quiet.setRemainingTime(still);
        } else if (quiet.hasExpired()) {
            return false;
        }
    }
    return true;
}

}  // namespace tavlo::test
