#pragma once

#include <algorithm>
#include <vector>

namespace tavlo::bench {

// The middle sample (the upper of the two middle ones of an even count); the
// figure a loaded machine disturbs least. `samples` must not be empty.
template <typename Sample>
Sample median(std::vector<Sample> samples) {
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

}  // namespace tavlo::bench
