#pragma once

#include "platform/SystemDockSettings.h"

namespace tavlo::platform {

// Linux desktops share no system dock whose hiding a program could set, so
// every request is refused before anything is written.
class NoSystemDockSettings : public SystemDockSettings {
public:
    std::optional<QVariantMap> read(const QStringList& keys, QString* failure) override;
    bool write(const QStringList&, const QVariantMap&) override { return false; }
    Restart restart(QString* failure) override;
};

}  // namespace tavlo::platform
