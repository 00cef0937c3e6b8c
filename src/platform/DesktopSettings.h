#pragma once

#include <QObject>

namespace tavlo::platform {

// The desktop's colour-scheme wish: none, or a preference for dark or light.
enum class ColorSchemePreference { none, dark, light };

// The look the desktop asks of its applications. Values start at the
// desktop's defaults (no scheme preference, animations on) until the first
// reading arrives; a change signal fires only on a real change. Main thread.
class DesktopSettings : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual ColorSchemePreference colorScheme() const = 0;
    virtual bool animationsEnabled() const = 0;

signals:
    void colorSchemeChanged();
    void animationsEnabledChanged();
};

}  // namespace tavlo::platform
