#pragma once

#include "ui/ColorScheme.h"

namespace tavlo::app {

// What start-up and the status menu do to the application as a whole.
class ApplicationControl {
public:
    virtual ~ApplicationControl() = default;
    virtual void setAppearance(ui::ColorScheme scheme) = 0;
    // Brings tavlo's windows in front of other applications'.
    virtual void activate() = 0;
    // Ends the event loop; the delegate's termination step runs on the way out.
    virtual void terminate() = 0;
};

class QtApplicationControl : public ApplicationControl {
public:
    void setAppearance(ui::ColorScheme scheme) override;
    void activate() override;
    void terminate() override;
};

}  // namespace tavlo::app
