#pragma once

#include <QObject>

namespace tavlo::platform {

// Whether a compositing manager draws the desktop, so that translucent
// windows show what lies beneath them, announced each time one starts or
// stops. Main thread.
class CompositingWatch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool composited() const = 0;

signals:
    void compositedChanged(bool composited);
};

}  // namespace tavlo::platform
