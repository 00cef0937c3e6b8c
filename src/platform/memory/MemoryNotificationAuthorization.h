#pragma once

#include <QList>

#include "platform/NotificationAuthorization.h"

namespace tavlo::platform {

// Answers reads with `authorized`, at once or, while `holding`, when answer() is called.
class MemoryNotificationAuthorization : public NotificationAuthorization {
public:
    void read(std::function<void(bool)> done) override {
        ++reads;
        if (holding) {
            waiting.append(std::move(done));
        } else {
            done(authorized);
        }
    }
    void answer() {
        for (auto& done : std::exchange(waiting, {})) done(authorized);
    }

    bool authorized = false;
    bool holding = false;
    QList<std::function<void(bool)>> waiting;
    int reads = 0;
};

}  // namespace tavlo::platform
