// The server's services of this process, on the Linux backends.
#include "core/Preferences.h"
#include "platform/linux/LinuxSecretStore.h"
#include "server/SessionVault.h"

namespace tavlo::server {

SessionVault& SessionVault::forProcess() {
    static platform::LinuxSecretStore secrets;
    static SessionVault vault(secrets, core::Preferences::shared());
    return vault;
}

}  // namespace tavlo::server
