#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace tavlo::platform {

// What a position source tells, on the main thread.
struct PositionCalls {
    std::function<void(double latitude, double longitude)> located;
    std::function<void(bool accessDenied)> failed;
};

// One position source, asked for one update at a time. Main thread.
class PositionReader {
public:
    virtual ~PositionReader() = default;
    virtual void requestOnce() = 0;
};

// Qt Positioning, which the module tavlo-position-qt offers, so that its
// library loads the first time the weather asks for the position, not at
// every start.
class PositionModule {
public:
    static inline const QString moduleName = QStringLiteral("tavlo-position-qt");

    virtual ~PositionModule() = default;
    // The desktop's default source (GeoClue2) when `plugin` is empty, else the
    // named plugin with its parameters; none when no such source is available.
    virtual std::unique_ptr<PositionReader> reader(const QString& plugin, const QVariantMap& parameters,
                                                   PositionCalls calls) = 0;
};

// The module's instance, loading it on the first call; null when it cannot be
// loaded, with the reason logged.
PositionModule* loadedPositions();

}  // namespace tavlo::platform
