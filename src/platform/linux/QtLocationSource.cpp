#include "platform/linux/QtLocationSource.h"

#include <QGeoPositionInfoSource>

#include "core/Logging.h"

namespace tavlo::platform {
namespace {

// Long enough for a first fix from a network source.
constexpr int kRequestMilliseconds = 30'000;

}  // namespace

QtLocationSource::QtLocationSource(QObject* parent)
    : LocationSource(parent), source_(QGeoPositionInfoSource::createDefaultSource(this)) {
    connectSource();
}

QtLocationSource::QtLocationSource(const QString& plugin, const QVariantMap& parameters, QObject* parent)
    : LocationSource(parent), source_(QGeoPositionInfoSource::createSource(plugin, parameters, this)) {
    connectSource();
}

void QtLocationSource::connectSource() {
    if (!source_) {
        qCInfo(lcPlatform) << "No position source is available";
        return;
    }
    // Approximate is all the weather needs.
    source_->setPreferredPositioningMethods(QGeoPositionInfoSource::NonSatellitePositioningMethods);
    connect(source_, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo& info) {
        const QGeoCoordinate coordinate = info.coordinate();
        if (!coordinate.isValid()) {
            emit failed(false);
            return;
        }
        emit located(coordinate.latitude(), coordinate.longitude());
    });
    connect(source_, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error error) {
        qCInfo(lcPlatform) << "The position could not be read:" << error;
        emit failed(error == QGeoPositionInfoSource::AccessError);
    });
}

void QtLocationSource::requestOnce() {
    if (!source_) {
        emit failed(true);
        return;
    }
    source_->requestUpdate(kRequestMilliseconds);
}

}  // namespace tavlo::platform
