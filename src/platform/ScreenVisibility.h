#pragma once

#include <QObject>

namespace tavlo::platform {

// What of this program's windows anybody can see: nothing while the screen is
// blanked (the screen saver runs, or the monitor's power is off), and a window
// not while others cover it whole. Main thread only.
class ScreenVisibility : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool screenBlanked() const = 0;
    // Starts following whether one of this program's windows is covered.
    virtual void follow(quint32 window) = 0;
    // False for a window that is not followed.
    virtual bool covered(quint32 window) const = 0;

signals:
    void screenBlankedChanged(bool blanked);
    void coveredChanged(quint32 window, bool covered);
};

}  // namespace tavlo::platform
