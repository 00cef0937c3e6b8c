#pragma once

#include <QThreadPool>

#include "vude/FocusEffects.h"

namespace tavlo::platform {
class DoNotDisturbSwitch;
}

namespace tavlo::vude {

// Turns the desktop's Do Not Disturb on and off for focus sessions. The
// desktop may take its time to answer, so the switches run on one worker
// thread of their own, one after another in the order asked: an end and a
// start right after it never overtake each other. Failures leave Do Not
// Disturb as it was and are only logged.
class ZiboDoNotDisturb : public DoNotDisturb {
public:
    static ZiboDoNotDisturb& shared();
    explicit ZiboDoNotDisturb(platform::DoNotDisturbSwitch& desktopSwitch);
    // Waits for the switches already asked for.
    ~ZiboDoNotDisturb() override;

    // Whether this desktop has a switch to turn. Blocks while the desktop answers.
    bool ready() const;
    void start(std::optional<bool> wasOn, std::function<void(bool wasOn)> found) override;
    void end() override;
    void putBack(bool wasOn) override;
    // Blocks until every switch asked for so far was made.
    void waitForDone();

private:
    platform::DoNotDisturbSwitch& switch_;
    QThreadPool worker_;
};

}  // namespace tavlo::vude
