#pragma once

#include <QVariantMap>
#include <memory>
#include <optional>

#include "platform/LocationSource.h"

namespace tavlo::platform {

class PositionReader;

// Qt Positioning (the module tavlo-position-qt): the desktop's default source
// (GeoClue2), or a named plugin with its parameters, asked for one update at
// a time. The source is made when it is first asked about, so a program that
// never needs the position never loads the module.
class QtLocationSource : public LocationSource {
    Q_OBJECT
public:
    // The default source; none available when the desktop offers none.
    explicit QtLocationSource(QObject* parent = nullptr);
    QtLocationSource(const QString& plugin, const QVariantMap& parameters, QObject* parent = nullptr);
    ~QtLocationSource() override;

    // False without the module too.
    bool available() override { return reader() != nullptr; }
    void requestOnce() override;

private:
    PositionReader* reader();

    QString plugin_;
    QVariantMap parameters_;
    std::optional<std::unique_ptr<PositionReader>> reader_;  // once made, or found missing
};

}  // namespace tavlo::platform
