#pragma once

#include <QThreadPool>
#include <deque>
#include <functional>

#include "vude/FocusEffects.h"

namespace tavlo::platform {
class DoNotDisturbSwitch;
}

namespace tavlo::vude {

// Turns the desktop's Do Not Disturb on and off for focus sessions. The
// desktop may take its time to answer, so the switches run on one worker
// thread of their own, one after another in the order asked: an end and a
// start right after it never overtake each other. While the desktop has no
// switch (its notification server not started yet), what is asked waits, and
// is made, in order, when one comes; a session under way is switched on again
// when another server takes over. Failures leave Do Not Disturb as it was
// and are only logged.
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
    void putBack(bool wasOn, std::function<void()> applied) override;
    // Blocks until every switch asked for so far was made, or waits for a switch to come.
    void waitForDone();

private:
    void ask(std::function<void()> step);
    // On the worker.
    void makeWaiting();
    // On the worker, when a notification server came or went.
    void followServer();

    platform::DoNotDisturbSwitch& switch_;
    // The worker's only: what was asked and is not made yet, in order.
    std::deque<std::function<void()>> waiting_;
    // The worker's only: what a session that switched Do Not Disturb on and has not ended is told of a switch on.
    std::function<void(bool wasOn)> held_;
    QThreadPool worker_;
};

}  // namespace tavlo::vude
