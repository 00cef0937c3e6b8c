#pragma once

#include <QVariantMap>

#include "platform/LocationSource.h"

class QGeoPositionInfoSource;

namespace tavlo::platform {

// Qt Positioning: the desktop's default source (GeoClue2), or a named plugin
// with its parameters, asked for one update at a time.
class QtLocationSource : public LocationSource {
    Q_OBJECT
public:
    // The default source; none available when the desktop offers none.
    explicit QtLocationSource(QObject* parent = nullptr);
    QtLocationSource(const QString& plugin, const QVariantMap& parameters, QObject* parent = nullptr);

    bool available() const override { return source_ != nullptr; }
    void requestOnce() override;

private:
    void connectSource();

    QGeoPositionInfoSource* source_ = nullptr;
};

}  // namespace tavlo::platform
