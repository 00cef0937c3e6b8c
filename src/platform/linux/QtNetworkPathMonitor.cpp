#include "platform/linux/QtNetworkPathMonitor.h"

#include <QCoreApplication>
#include <QNetworkInformation>

#include "core/Logging.h"

namespace tavlo::platform {

namespace {

QNetworkInformation* loadedInformation() {
    static QNetworkInformation* information = [] {
        if (!QNetworkInformation::loadDefaultBackend()) {
            qCWarning(lcPlatform) << "No network information backend: the network path is not followed";
        }
        return QNetworkInformation::instance();
    }();
    return information;
}

}  // namespace

std::optional<NetworkPath> networkPathFrom(const QNetworkInformation& information) {
    using Reachability = QNetworkInformation::Reachability;
    const Reachability reachability = information.reachability();
    if (reachability == Reachability::Unknown) return std::nullopt;
    NetworkPath path;
    path.satisfied = reachability != Reachability::Disconnected;
    if (!path.satisfied) return path;
    switch (information.transportMedium()) {
        case QNetworkInformation::TransportMedium::WiFi:
            path.medium = NetworkPath::Medium::wifi;
            break;
        case QNetworkInformation::TransportMedium::Ethernet:
            path.medium = NetworkPath::Medium::ethernet;
            break;
        default:
            path.medium = NetworkPath::Medium::other;
            break;
    }
    path.expensive = information.isMetered();
    return path;
}

QtNetworkPathMonitor::~QtNetworkPathMonitor() {
    stop();
}

QtNetworkPathMonitor& QtNetworkPathMonitor::shared() {
    static auto* instance = new QtNetworkPathMonitor(QCoreApplication::instance());
    return *instance;
}

void QtNetworkPathMonitor::start() {
    stop();
    QNetworkInformation* information = loadedInformation();
    if (!information) return;
    connections_ << connect(information, &QNetworkInformation::reachabilityChanged, this, &QtNetworkPathMonitor::report)
                 << connect(information, &QNetworkInformation::transportMediumChanged, this,
                            &QtNetworkPathMonitor::report)
                 << connect(information, &QNetworkInformation::isMeteredChanged, this, &QtNetworkPathMonitor::report);
    // The current path, as a separate turn, like every later change.
    QMetaObject::invokeMethod(this, &QtNetworkPathMonitor::report, Qt::QueuedConnection);
}

void QtNetworkPathMonitor::stop() {
    for (const QMetaObject::Connection& connection : connections_) disconnect(connection);
    connections_.clear();
}

void QtNetworkPathMonitor::report() {
    if (connections_.isEmpty()) return;
    const QNetworkInformation* information = loadedInformation();
    if (!information) return;
    if (const std::optional<NetworkPath> path = networkPathFrom(*information)) emit pathChanged(*path);
}

}  // namespace tavlo::platform
