#pragma once

#include <QList>

#include "platform/PrivacyPermissions.h"

namespace tavlo::platform {

// Answers reads with `states`, at once or, while `holding`, when answer() is called.
class MemoryPrivacyPermissions : public PrivacyPermissions {
public:
    void read(std::function<void(PrivacyStates)> done) override {
        ++reads;
        if (holding) {
            waiting.append(std::move(done));
        } else {
            done(states);
        }
    }
    bool requestScreenCapture() override {
        ++screenRequests;
        return screenRequestGranted;
    }
    void requestMicrophone() override { ++microphoneRequests; }

    void answer() {
        for (auto& done : std::exchange(waiting, {})) done(states);
    }

    PrivacyStates states;
    bool holding = false;
    bool screenRequestGranted = false;
    QList<std::function<void(PrivacyStates)>> waiting;
    int reads = 0, screenRequests = 0, microphoneRequests = 0;
};

}  // namespace tavlo::platform
