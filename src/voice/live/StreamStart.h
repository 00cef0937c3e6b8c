#pragma once

#include <deque>
#include <utility>

namespace tavlo::voice::live {

// When a steady audio stream started, on the monotonic clock, from readings
// of its position that can only come late: the earliest start the readings
// imply. Each jump of the echo canceller's reference costs it its adaptation,
// so the estimate moves earlier only when a reading comes earlier than it, and
// later only when every reading of the last window agrees by more than the
// tolerance that the stream now starts later: a stall (an underrun of the
// speaker, frames the microphone lost on a busy machine) delays the rest of
// the stream for good.
class StreamStart {
public:
    explicit StreamStart(double windowSeconds = 1, double toleranceSeconds = 0.005)
        : window_(windowSeconds), tolerance_(toleranceSeconds) {}

    // A reading at `now` of a stream that had `seconds` of audio; returns the start.
    double update(double now, double seconds) {
        const double start = now - seconds;
        while (!earliest_.empty() && earliest_.back().second >= start) earliest_.pop_back();
        earliest_.emplace_back(now, start);
        while (earliest_.front().first < now - window_) earliest_.pop_front();
        if (!known_ || start < estimate_) {
            estimate_ = start;
            known_ = true;
            since_ = now;
        } else if (now - since_ >= window_ && earliest_.front().second > estimate_ + tolerance_) {
            estimate_ = earliest_.front().second;
            since_ = now;
        }
        return estimate_;
    }

private:
    double window_;
    double tolerance_;
    std::deque<std::pair<double, double>> earliest_;  // (read at, start), starts rising
    bool known_ = false;
    double estimate_ = 0;
    double since_ = 0;  // when the estimate last moved
};

}  // namespace tavlo::voice::live
