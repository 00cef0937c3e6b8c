#pragma once

#include <QObject>

namespace tavlo::platform {

// The desktop's active window, followed as the window manager announces each
// change: anything that follows the active window subscribes here rather than
// asking the desktop again and again. Main thread only.
class ActiveWindowWatch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The active window as last announced; 0 for none.
    virtual quint32 activeWindow() const = 0;

signals:
    // Another window became active (0: none is).
    void activeWindowChanged(quint32 window);
    // The windows' stacking changed, or the active window moved, resized or changed its frame.
    void windowsChanged();
};

}  // namespace tavlo::platform
