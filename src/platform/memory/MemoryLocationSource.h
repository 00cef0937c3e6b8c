#pragma once

#include "platform/LocationSource.h"

namespace tavlo::platform {

// Counts requests; the test answers them through answer…().
class MemoryLocationSource : public LocationSource {
    Q_OBJECT
public:
    using LocationSource::LocationSource;

    bool available() override { return offered; }
    void requestOnce() override { ++requests; }

    void answerLocated(double latitude, double longitude) { emit located(latitude, longitude); }
    void answerFailed(bool accessDenied) { emit failed(accessDenied); }

    bool offered = true;
    int requests = 0;
};

}  // namespace tavlo::platform
