#include "platform/linux/NoSystemDockSettings.h"

#include "core/Localization.h"

namespace tavlo::platform {
namespace {

QString reason() {
    return core::localized("bu masaüstünde gizlenebilecek ortak bir sistem Vude’si yok.");
}

}  // namespace

std::optional<QVariantMap> NoSystemDockSettings::read(const QStringList&, QString* failure) {
    if (failure) *failure = reason();
    return std::nullopt;
}

SystemDockSettings::Restart NoSystemDockSettings::restart(QString* failure) {
    if (failure) *failure = reason();
    return Restart::notLaunched;
}

}  // namespace tavlo::platform
