#include <gtest/gtest.h>

#include "platform/memory/MemorySecretStore.h"

namespace tavlo::platform {
namespace {

using Result = SecretStore::Result;

TEST(MemorySecretStoreTest, FailedSaveLeavesNoItemOnceThenSavesAgain) {
    MemorySecretStore store;
    ASSERT_EQ(store.save("svc", "origin", "old"), Result::Success);
    store.failNextSave();

    EXPECT_EQ(store.save("svc", "origin", "new"), Result::Failure);
    EXPECT_EQ(store.item("svc", "origin"), std::nullopt);
    EXPECT_EQ(store.save("svc", "origin", "new"), Result::Success);
    EXPECT_EQ(store.read("svc", "origin"), QByteArray("new"));
}

TEST(MemorySecretStoreTest, LockedStoreHidesItemsAndRefusesChangesUntilUnlocked) {
    MemorySecretStore store;
    ASSERT_EQ(store.save("svc", "origin", "token"), Result::Success);
    store.setLocked(true);

    EXPECT_EQ(store.read("svc", "origin"), std::nullopt);
    EXPECT_EQ(store.save("svc", "origin", "other"), Result::Failure);
    EXPECT_EQ(store.remove("svc", "origin"), Result::Failure);
    EXPECT_EQ(store.remove("svc", "missing"), Result::Success);

    store.setLocked(false);
    EXPECT_EQ(store.read("svc", "origin"), QByteArray("token"));
}

TEST(MemorySecretStoreTest, FailingRemovalsKeepItemsAndFailEvenForMissingOnes) {
    MemorySecretStore store;
    ASSERT_EQ(store.save("svc", "origin", "token"), Result::Success);
    store.failRemovals(true);

    EXPECT_EQ(store.remove("svc", "origin"), Result::Failure);
    EXPECT_EQ(store.remove("svc", "missing"), Result::Failure);
    EXPECT_EQ(store.itemCount(), 1);

    store.failRemovals(false);
    EXPECT_EQ(store.remove("svc", "origin"), Result::Success);
    EXPECT_EQ(store.itemCount(), 0);
}

}  // namespace
}  // namespace tavlo::platform
