// The entry point of the module tavlo-position-qt (platform/linux/PositionModule.h).
#include <QGeoPositionInfoSource>
#include <QLoggingCategory>

#include "platform/linux/PositionModule.h"

namespace {

using namespace tavlo::platform;

Q_LOGGING_CATEGORY(lcPosition, "com.domren.tavlo.platform")

// Long enough for a first fix from a network source.
constexpr int kPositionRequestMilliseconds = 30'000;

class QtPositionReader : public PositionReader {
public:
    QtPositionReader(std::unique_ptr<QGeoPositionInfoSource> source, PositionCalls calls)
        : source_(std::move(source)), calls_(std::move(calls)) {
        // Approximate is all the weather needs.
        source_->setPreferredPositioningMethods(QGeoPositionInfoSource::NonSatellitePositioningMethods);
        QObject::connect(source_.get(), &QGeoPositionInfoSource::positionUpdated, source_.get(),
                         [this](const QGeoPositionInfo& info) {
                             const QGeoCoordinate coordinate = info.coordinate();
                             if (!coordinate.isValid()) {
                                 calls_.failed(false);
                                 return;
                             }
                             calls_.located(coordinate.latitude(), coordinate.longitude());
                         });
        QObject::connect(source_.get(), &QGeoPositionInfoSource::errorOccurred, source_.get(),
                         [this](QGeoPositionInfoSource::Error error) {
                             qCInfo(lcPosition) << "The position could not be read:" << error;
                             calls_.failed(error == QGeoPositionInfoSource::AccessError);
                         });
    }

    void requestOnce() override { source_->requestUpdate(kPositionRequestMilliseconds); }

private:
    std::unique_ptr<QGeoPositionInfoSource> source_;
    PositionCalls calls_;
};

class QtPositions : public PositionModule {
public:
    std::unique_ptr<PositionReader> reader(const QString& plugin, const QVariantMap& parameters,
                                           PositionCalls calls) override {
        std::unique_ptr<QGeoPositionInfoSource> source(
            plugin.isEmpty() ? QGeoPositionInfoSource::createDefaultSource(nullptr)
                             : QGeoPositionInfoSource::createSource(plugin, parameters, nullptr));
        if (!source) return nullptr;
        return std::make_unique<QtPositionReader>(std::move(source), std::move(calls));
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT PositionModule* tavlo_positions() {
    static QtPositions positions;
    return &positions;
}
