#pragma once

#include <deque>
#include <utility>

namespace tavlo::voice::live {

// When a steady audio stream started, on the monotonic clock, from readings
// of its position that can only come late: the earliest start any reading of
// the last minute implies. The estimate moves only when a reading comes
// earlier than all before it (or a stall of the stream has aged out), since
// each jump of the echo canceller's reference costs it its adaptation.
class StreamStart {
public:
    explicit StreamStart(double windowSeconds = 60) : window_(windowSeconds) {}

    // A reading at `now` of a stream that had `seconds` of audio; returns the start.
    double update(double now, double seconds) {
        const double start = now - seconds;
        while (!earliest_.empty() && earliest_.back().second >= start) earliest_.pop_back();
        earliest_.emplace_back(now, start);
        while (earliest_.front().first < now - window_) earliest_.pop_front();
        return earliest_.front().second;
    }

private:
    double window_;
    std::deque<std::pair<double, double>> earliest_;  // (read at, start), starts rising
};

}  // namespace tavlo::voice::live
