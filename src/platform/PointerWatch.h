#pragma once

#include <QObject>
#include <QPointF>
#include <QStringList>

namespace tavlo::platform {

// The pointer anywhere on the desktop, and the drag-and-drop data other
// programs offer while dragging. Main thread only.
class PointerWatch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Begins and ends reporting; reporting is off at creation.
    virtual void start() = 0;
    virtual void stop() = 0;
    // Reports left and right button presses from now on, for the life of the
    // watch and whether or not the pointer itself is reported.
    virtual void watchPresses() = 0;
    // Counts each time a program starts offering drag data.
    virtual qint64 dragChangeCount() const = 0;
    // The formats of the drag data now on offer, such as "text/uri-list".
    virtual QStringList dragFormats() const = 0;

signals:
    // In Qt's global coordinates; `dragging` while the left button is held.
    void moved(QPointF position, bool dragging);
    // The left button went up.
    void released();
    // The left or right button went down, over any program's window.
    void pressed(QPointF position);
};

}  // namespace tavlo::platform
