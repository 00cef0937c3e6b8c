#pragma once

#include <functional>

namespace tavlo::platform {

// Whether this program's own notifications reach the user. Reading may wait on
// the desktop, so it answers later, on the main thread.
class NotificationAuthorization {
public:
    virtual ~NotificationAuthorization() = default;
    virtual void read(std::function<void(bool authorized)> done) = 0;
};

}  // namespace tavlo::platform
