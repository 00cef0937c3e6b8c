#pragma once

#include <functional>
#include <optional>

namespace tavlo::platform {

// The desktop's Do Not Disturb. Every call blocks while the desktop answers,
// so one worker thread makes them, in order.
class DoNotDisturbSwitch {
public:
    virtual ~DoNotDisturbSwitch() = default;
    // Whether this desktop offers a switch that this facility can turn.
    virtual bool available() = 0;
    // Turns it on and returns whether it was on before: what switchOff() puts
    // back. `wasOn` is that value when already known, from a session that
    // switched it on before the program restarted: what is found now is then
    // that session's own doing. Once on, a further call keeps, and returns,
    // what the first found. Nothing is returned where switching off only
    // releases this program's own hold, or when the desktop did not tell.
    virtual std::optional<bool> switchOn(std::optional<bool> wasOn) = 0;
    virtual void switchOff() = 0;
    // Ends what a run that is gone (a quit, a crash) left switched on for a
    // session that has ended since: puts back `wasOn`, what that run's switch
    // on found, as its switchOff() would have. Answers whether the desktop took it.
    virtual bool putBack(bool wasOn) = 0;
    // `changed` is called, on the thread that made the switch, whenever a
    // switch may have come or gone (a notification server started or left);
    // null stops the calls. The parts of a switch that watches for them tell nothing.
    virtual void watchAvailability(std::function<void()> /*changed*/) {}
};

}  // namespace tavlo::platform
