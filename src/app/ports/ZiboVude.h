#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "ui/ColorScheme.h"

class QWidget;

namespace tavlo::app::ports {

// The user's chosen appearance for tavlo's windows.
class ZiboVudeAppearance {
public:
    virtual ~ZiboVudeAppearance() = default;
    // None means the desktop's own appearance applies.
    virtual std::optional<ui::ColorScheme> appearance() const = 0;
    // Sets that appearance on the application and every open window.
    virtual void apply() = 0;
};

// The owner of the vude strip's panel.
class ZiboVudeLocal {
public:
    virtual ~ZiboVudeLocal() = default;
    // Run by the vude strip to open or close the settings window; empty until
    // the application object sets it, and then skipped.
    std::function<void()> toggleSettings;
    // Moves the window beside the vude strip; does nothing without a strip.
    virtual void positionSettings(QWidget* window) = 0;
};

// Replaces a window's standard title-bar buttons with one close button.
class ZiboVudeWindowControls {
public:
    virtual ~ZiboVudeWindowControls() = default;
    virtual void install(QWidget* window) = 0;
};

}  // namespace tavlo::app::ports
