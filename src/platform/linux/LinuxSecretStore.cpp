#include "platform/linux/LinuxSecretStore.h"

#include "platform/linux/GioModule.h"

namespace tavlo::platform {

// Without the module nothing can be read or kept; loadedGio() logged why.

std::optional<QByteArray> LinuxSecretStore::read(const QString& service, const QString& account) {
    GioModule* gio = loadedGio();
    return gio ? gio->secretItems().read(service, account) : std::nullopt;
}

SecretStore::Result LinuxSecretStore::save(const QString& service, const QString& account, const QByteArray& secret) {
    GioModule* gio = loadedGio();
    return gio ? gio->secretItems().save(service, account, secret) : Result::Failure;
}

SecretStore::Result LinuxSecretStore::remove(const QString& service, const QString& account) {
    GioModule* gio = loadedGio();
    return gio ? gio->secretItems().remove(service, account) : Result::Failure;
}

}  // namespace tavlo::platform
