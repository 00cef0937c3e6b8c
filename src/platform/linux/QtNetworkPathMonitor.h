#pragma once

#include <QList>
#include <QMetaObject>
#include <optional>

#include "platform/NetworkPath.h"

class QNetworkInformation;

namespace tavlo::platform {

// The path from Qt's network information (NetworkManager on a desktop):
// reachability, transport medium and the metered flag. Linux has no "save
// data" mode, so a path is never constrained. While the backend cannot tell
// whether the machine is online, nothing is reported.
class QtNetworkPathMonitor : public NetworkPathMonitor {
    Q_OBJECT
public:
    using NetworkPathMonitor::NetworkPathMonitor;
    ~QtNetworkPathMonitor() override;

    static QtNetworkPathMonitor& shared();

    void start() override;
    void stop() override;

private:
    void report();

    QList<QMetaObject::Connection> connections_;
};

// The path a backend's readings describe; nothing while its reachability is unknown.
std::optional<NetworkPath> networkPathFrom(const QNetworkInformation& information);

}  // namespace tavlo::platform
