#pragma once

#include "island/IslandNeighbours.h"

namespace tavlo::voice {
class MokuTaskTimer;
}

namespace tavlo::island {

// The one task timer as the island reads it: its deadline in seconds since 1970.
class VoiceTaskTimer : public TaskTimer {
public:
    explicit VoiceTaskTimer(voice::MokuTaskTimer& timer) : timer_(timer) {}
    std::optional<double> deadline() const override;
    bool clear() override;

private:
    voice::MokuTaskTimer& timer_;
};

}  // namespace tavlo::island
