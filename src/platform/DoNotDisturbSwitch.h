#pragma once

namespace tavlo::platform {

// The desktop's Do Not Disturb. Both calls block while the desktop answers,
// so one worker thread makes them, in order.
class DoNotDisturbSwitch {
public:
    virtual ~DoNotDisturbSwitch() = default;
    // Whether this desktop offers a switch that this facility can turn.
    virtual bool available() = 0;
    virtual void setOn(bool on) = 0;
};

}  // namespace tavlo::platform
