#pragma once

#include <QString>
#include <functional>

namespace tavlo::app::ports {

// The software-update service as the shell uses it: started at launch and
// asked by the status menu's update command.
class MokuUpdates {
public:
    virtual ~MokuUpdates() = default;
    // Does nothing once the updater has started; otherwise tries again.
    virtual void start() = 0;
    // True while open work (onboarding, a chat or a meeting) holds updates back.
    virtual bool shouldDefer() const = 0;
    virtual bool canCheck() const = 0;
    // `answered` gets the status the check ends with once the updater reports
    // it; a check held back at once only leaves its reason in status().
    virtual void check(std::function<void(const QString& status)> answered) = 0;
    virtual QString status() const = 0;
};

}  // namespace tavlo::app::ports
