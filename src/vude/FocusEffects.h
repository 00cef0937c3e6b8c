#pragma once

#include <functional>
#include <optional>

// The effects a focus session switches on and off, each its own service.
// Main thread; none of them blocks.
namespace tavlo::vude {

// The companion character that keeps the user company, and the spotlight
// that dims everything but the front window.
class FocusCompanion {
public:
    virtual ~FocusCompanion() = default;
    // Each does nothing when already in that state.
    virtual void showCompanion() = 0;
    // A completed session lets the companion celebrate before it leaves.
    virtual void hideCompanion(bool celebrating) = 0;
    virtual void startSpotlight() = 0;
    virtual void stopSpotlight() = 0;
};

// The desktop's Do Not Disturb.
class DoNotDisturb {
public:
    virtual ~DoNotDisturb() = default;
    // `wasOn`: whether it was on before the session first turned it on, which
    // a session resumed after a restart knows; the end puts that back rather
    // than what is found now, the session's own doing. `found` is told, on any
    // thread, what the end will put back, unless the end only releases this
    // program's own hold or the desktop did not tell.
    virtual void start(std::optional<bool> wasOn, std::function<void(bool wasOn)> found) = 0;
    virtual void end() = 0;
    // Ends the switch of a session that ended while the program was away (a
    // quit, a crash, a power loss): puts back `wasOn`, what the desktop had
    // before that session turned it on, as its end would have. `applied` is
    // told, on any thread, once the desktop took it; never when it refused.
    virtual void putBack(bool wasOn, std::function<void()> applied) = 0;
};

// The desktop's own dock, which a session may keep out of sight.
class SystemVude {
public:
    virtual ~SystemVude() = default;
    virtual bool hidden() const = 0;
    virtual void setHidden(bool hidden) = 0;
};

}  // namespace tavlo::vude
