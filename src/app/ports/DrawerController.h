#pragma once

#include <functional>

class QWidget;

namespace tavlo::launcher {
class Store;
}

namespace tavlo::app::ports {

// The drawer controller as start-up drives it.
class DrawerController {
public:
    virtual ~DrawerController() = default;
    // Acts only on its first call in a run, and only while onboarding is complete.
    virtual void start(launcher::Store& store, std::function<void()> openSettings) = 0;
    virtual void suspendForOnboarding() = 0;
    virtual void resumeAfterOnboarding() = 0;
    virtual void bringZiboToFront() = 0;
    // While true (a chooser the program opened is up), clicks leave the
    // voice session and the reply bubble alone.
    virtual bool auxiliaryPresented() const = 0;
    virtual void setAuxiliaryPresented(bool presented) = 0;
    // Fits the settings window into the island's screen and centres it there.
    virtual void positionSettingsWindow(QWidget* window) = 0;
};

}  // namespace tavlo::app::ports
