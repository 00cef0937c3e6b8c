#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace tavlo::platform {

// The preferences of the desktop's own dock, and its restart so that it reads
// them again. Blocking; main thread.
class SystemDockSettings {
public:
    enum class Restart { done, exitedWithFailure, notLaunched };

    virtual ~SystemDockSettings() = default;
    // Synchronises, then reads those of `keys` that have a value; none, with
    // `failure` set, when the dock's preferences cannot be reached.
    virtual std::optional<QVariantMap> read(const QStringList& keys, QString* failure) = 0;
    // Sets each of `keys` to its value in `values`, removes those without one,
    // and synchronises; false when that failed.
    virtual bool write(const QStringList& keys, const QVariantMap& values) = 0;
    // `failure` says why when the restart could not be launched.
    virtual Restart restart(QString* failure) = 0;
};

}  // namespace tavlo::platform
