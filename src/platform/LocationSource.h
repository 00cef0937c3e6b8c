#pragma once

#include <QObject>

namespace tavlo::platform {

// The machine's approximate position, asked for once at a time. Answers
// arrive on the main thread: `located`, or `failed` with whether the desktop
// refused access (or has no position source at all).
class LocationSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False when the desktop offers no position source. Asking may make the source.
    virtual bool available() = 0;
    // One reading, answered by one signal.
    virtual void requestOnce() = 0;

signals:
    void located(double latitude, double longitude);
    void failed(bool accessDenied);
};

}  // namespace tavlo::platform
