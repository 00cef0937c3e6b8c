#pragma once

#include "platform/DesktopSettings.h"

namespace tavlo::platform {

// Tests set the desktop's look by hand.
class MemoryDesktopSettings : public DesktopSettings {
    Q_OBJECT
public:
    using DesktopSettings::DesktopSettings;

    ColorSchemePreference colorScheme() const override { return scheme_; }
    bool animationsEnabled() const override { return animations_; }

    void setColorScheme(ColorSchemePreference scheme) {
        if (scheme_ == scheme) return;
        scheme_ = scheme;
        emit colorSchemeChanged();
    }
    void setAnimationsEnabled(bool enabled) {
        if (animations_ == enabled) return;
        animations_ = enabled;
        emit animationsEnabledChanged();
    }

private:
    ColorSchemePreference scheme_ = ColorSchemePreference::none;
    bool animations_ = true;
};

}  // namespace tavlo::platform
