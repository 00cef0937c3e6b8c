#pragma once

#include <functional>

namespace tavlo::launcher {
class Store;
}

namespace tavlo::app::ports {

// The drawer panel's controller as start-up drives it.
class DrawerController {
public:
    virtual ~DrawerController() = default;
    // Acts only on its first call in a run, and only while onboarding is complete.
    virtual void start(launcher::Store& store, std::function<void()> openSettings) = 0;
    virtual void suspendForOnboarding() = 0;
    virtual void resumeAfterOnboarding() = 0;
    virtual void bringZiboToFront() = 0;
    // While true, a click outside the drawer panel (in an open panel, say)
    // does not hide the panel.
    virtual bool auxiliaryPresented() const = 0;
    virtual void setAuxiliaryPresented(bool presented) = 0;
};

}  // namespace tavlo::app::ports
