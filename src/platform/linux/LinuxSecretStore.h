#pragma once

#include "platform/SecretStore.h"

namespace tavlo::platform {

// Items in the desktop's Secret Service (gnome-keyring, or KWallet and
// KeePassXC through their Secret Service bridges), in the default collection,
// under a schema of tavlo's own with the attributes "service" and "account".
//
// libsecret is used directly rather than through a wrapper that unlocks on
// read: a read searches without unlocking, so a locked collection reads as
// "no item" instead of showing an unlock prompt. Saving into a locked or
// missing collection is left to the Secret Service, which may ask the user
// (that happens only on a user's own sign-in).
//
// Every call is a synchronous D-Bus round trip (~10-30 ms, up to the D-Bus
// timeout when the daemon is stuck); acceptable at sign-in and session
// restore on the main thread, and safe from worker threads.
class LinuxSecretStore final : public SecretStore {
public:
    static constexpr const char* kSchemaName = "com.domren.tavlo.GenericPassword";

    std::optional<QByteArray> read(const QString& service, const QString& account) override;
    Result save(const QString& service, const QString& account, const QByteArray& secret) override;
    Result remove(const QString& service, const QString& account) override;
};

}  // namespace tavlo::platform
