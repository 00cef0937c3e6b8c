#include <gtest/gtest.h>

#include "platform/linux/LinuxSecretStore.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::platform {
namespace {

// With no session bus to reach, reads find nothing and changes report failure.
// (The store against a real keyring is tested under with-secret-service.)
TEST(LinuxSecretStoreUnavailableTest, NoSessionBusMeansNoItemAndFailedChanges) {
    test::TemporaryEnvironment environment;
    environment.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + environment.path().toUtf8() + "/no-bus");
    LinuxSecretStore store;

    EXPECT_EQ(store.read("svc", "origin"), std::nullopt);
    EXPECT_EQ(store.save("svc", "origin", "token"), SecretStore::Result::Failure);
    EXPECT_EQ(store.remove("svc", "origin"), SecretStore::Result::Failure);
}

}  // namespace
}  // namespace tavlo::platform
