#include "island/VoiceTaskTimer.h"

#include "voice/MokuTaskTimer.h"

namespace tavlo::island {

std::optional<double> VoiceTaskTimer::deadline() const {
    const std::optional<QDateTime> deadline = timer_.deadline();
    if (!deadline) return std::nullopt;
    return double(deadline->toMSecsSinceEpoch()) / 1000.0;
}

bool VoiceTaskTimer::clear() {
    return timer_.clear();
}

}  // namespace tavlo::island
