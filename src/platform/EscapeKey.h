#pragma once

#include <QObject>

namespace tavlo::platform {

// The Escape key pressed anywhere on the desktop, also while another program
// has the keyboard focus. Main thread only.
class EscapeKey : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Begins reporting; reporting is off at creation.
    virtual void start() = 0;

signals:
    void pressed();
};

}  // namespace tavlo::platform
