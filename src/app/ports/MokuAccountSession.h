#pragma once

#include <QString>

namespace tavlo::app::ports {

// The account as start-up needs it: the user's name for the greeting and the
// session restore that every ready experience enqueues.
class MokuAccountSession {
public:
    virtual ~MokuAccountSession() = default;
    virtual QString name() const = 0;
    // Acts on its first call in a run only (unless a failed profile read kept
    // the token, which allows another try).
    virtual void restore() = 0;
};

}  // namespace tavlo::app::ports
