#include "platform/linux/QtLocationSource.h"

#include "core/Logging.h"
#include "platform/linux/PositionModule.h"

namespace tavlo::platform {

QtLocationSource::QtLocationSource(QObject* parent) : LocationSource(parent) {}

QtLocationSource::QtLocationSource(const QString& plugin, const QVariantMap& parameters, QObject* parent)
    : LocationSource(parent), plugin_(plugin), parameters_(parameters) {}

QtLocationSource::~QtLocationSource() = default;

PositionReader* QtLocationSource::reader() {
    if (reader_) return reader_->get();
    reader_.emplace();
    PositionModule* positions = loadedPositions();
    if (!positions) return nullptr;
    // The reader is this source's own, so its calls never outlive it.
    *reader_ = positions->reader(plugin_, parameters_,
                                 {[this](double latitude, double longitude) { emit located(latitude, longitude); },
                                  [this](bool accessDenied) { emit failed(accessDenied); }});
    if (!*reader_) qCInfo(lcPlatform) << "No position source is available";
    return reader_->get();
}

void QtLocationSource::requestOnce() {
    if (PositionReader* source = reader()) {
        source->requestOnce();
        return;
    }
    emit failed(true);
}

}  // namespace tavlo::platform
