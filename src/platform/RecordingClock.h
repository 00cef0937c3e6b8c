#pragma once

#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

namespace tavlo::platform {

// The time of one recording, which every capture of it shares: each places
// the sound it takes by when that sound was captured, so the tracks line up
// however late each capture opened. It runs from the recording's start and
// stands still while the recording is paused. Moments are times since the
// steady clock's epoch (CLOCK_MONOTONIC, which the sound server's clock reads
// too). Header-only: the sound server's module reads it without linking the platform.
class RecordingClock {
public:
    using Moment = std::chrono::nanoseconds;

    // The moment now, as captures measure the time of their sound.
    static Moment now() { return std::chrono::steady_clock::now().time_since_epoch(); }

    // The recording runs from `moment` on: its start, or a resume. Main thread.
    void run(Moment moment) {
        const std::lock_guard lock(mutex_);
        if (!stretches_.empty() && stretches_.back().ended == kRunning) return;
        stretches_.push_back({moment, kRunning, recorded()});
    }

    // It stands still from `moment` on: a pause, once its captures have stopped. Main thread.
    void hold(Moment moment) {
        const std::lock_guard lock(mutex_);
        if (!stretches_.empty() && stretches_.back().ended == kRunning)
            stretches_.back().ended = std::max(moment, stretches_.back().began);
    }

    // Where sound captured at `moment` lies on the recording's time, in frames at `sampleRate`: a moment while the
    // recording stood still lies where it stopped. Any thread.
    qint64 framesAt(Moment moment, int sampleRate) const {
        const std::lock_guard lock(mutex_);
        Moment time{0};
        for (const Stretch& stretch : stretches_) {
            if (moment < stretch.began) break;
            time = stretch.before + std::min(moment, stretch.ended) - stretch.began;
        }
        // Whole seconds apart: nanoseconds times a sample rate would overflow after two days.
        const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
        return qint64(seconds.count()) * sampleRate +
               qint64((time - seconds).count()) * sampleRate / Moment(std::chrono::seconds(1)).count();
    }

private:
    static constexpr Moment kRunning = Moment::max();

    // From a start or resume to the pause after it.
    struct Stretch {
        Moment began;
        Moment ended;
        Moment before;  // the recording's time before the stretch
    };

    // The time of the stretches so far; under the lock, with none running.
    Moment recorded() const {
        return stretches_.empty() ? Moment{0}
                                  : stretches_.back().before + (stretches_.back().ended - stretches_.back().began);
    }

    mutable std::mutex mutex_;
    std::vector<Stretch> stretches_;
};

}  // namespace tavlo::platform
