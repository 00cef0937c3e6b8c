#pragma once

#include <QObject>

namespace tavlo::platform {

// The network route the machine uses now.
struct NetworkPath {
    enum class Medium { wifi, ethernet, other };

    // There is a usable route.
    bool satisfied = false;
    Medium medium = Medium::other;
    // The system marks data on this route as costly (a metered connection).
    bool expensive = false;
    // The system asks to save data on this route.
    bool constrained = false;

    friend bool operator==(const NetworkPath&, const NetworkPath&) = default;
};

// Follows the network path. Once started it reports the current path soon and
// then every change, on the main thread, until stopped.
class NetworkPathMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start() = 0;
    virtual void stop() = 0;

signals:
    void pathChanged(const tavlo::platform::NetworkPath& path);
};

}  // namespace tavlo::platform
