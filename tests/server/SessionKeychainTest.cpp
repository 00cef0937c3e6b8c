#include "server/AccountFailure.h"
#include "server/MokuAccountKeychain.h"
#include "server/MokuServerAPI.h"
#include "server/ServerFixture.h"

namespace tavlo::test {
namespace {

using server::AccountFailure;
using server::MokuAccountKeychain;
using server::MokuServerAPI;

const QString kService = QStringLiteral("com.domren.tavlo.moku-account");
const QString kOrigin = QStringLiteral("https://api.example.com");

class SessionKeychainTest : public ServerTest {};

TEST_F(SessionKeychainTest, SaveReplacesVerifiesAndRemoveToleratesMissingItems) {
    EXPECT_NO_THROW(MokuAccountKeychain::remove(kOrigin));
    MokuAccountKeychain::save("first", kOrigin);
    MokuAccountKeychain::save("second", kOrigin);
    EXPECT_EQ(secrets.itemCount(), 1);
    EXPECT_EQ(MokuAccountKeychain::read(kOrigin), "second");

    environment.set("MOKU_KEYCHAIN_SERVICE", "other.service");
    EXPECT_EQ(MokuAccountKeychain::query(kOrigin).service, "other.service");
    EXPECT_EQ(MokuAccountKeychain::query(kOrigin).account, kOrigin);
    EXPECT_EQ(MokuAccountKeychain::read(kOrigin), std::nullopt);
    MokuAccountKeychain::save("elsewhere", kOrigin);
    EXPECT_EQ(secrets.item("other.service", kOrigin), "elsewhere");
    EXPECT_EQ(secrets.item(kService, kOrigin), "second");

    environment.unset("MOKU_KEYCHAIN_SERVICE");
    MokuAccountKeychain::remove(kOrigin);
    EXPECT_EQ(MokuAccountKeychain::read(kOrigin), std::nullopt);
}

TEST_F(SessionKeychainTest, FailuresCarryTheirTexts) {
    secrets.failNextSave();
    try {
        MokuAccountKeychain::save("token", kOrigin);
        FAIL() << "save succeeded";
    } catch (const AccountFailure& failure) {
        EXPECT_EQ(failure.message(), "Oturumu anahtarlığa kaydedemedim.");
    }
    // A locked collection reads as no item, so the read-back cannot confirm the save.
    secrets.setLocked(true);
    EXPECT_THROW(MokuAccountKeychain::save("token", kOrigin), AccountFailure);
    secrets.setLocked(false);

    MokuAccountKeychain::save("token", kOrigin);
    secrets.failRemovals(true);
    try {
        MokuAccountKeychain::remove(kOrigin);
        FAIL() << "remove succeeded";
    } catch (const AccountFailure& failure) {
        EXPECT_EQ(failure.message(), "Kayıtlı oturumu kaldıramadım.");
    }
    // Deleting the old item is the first step of a save.
    EXPECT_THROW(MokuAccountKeychain::save("newer", kOrigin), AccountFailure);
}

TEST_F(SessionKeychainTest, LockedOrUndecodableItemsReadAsNothing) {
    secrets.save(kService, kOrigin, QByteArray("\xff\xfe", 2));
    EXPECT_EQ(MokuAccountKeychain::read(kOrigin), std::nullopt);
    EXPECT_EQ(MokuServerAPI::credential(kOrigin), std::nullopt);

    MokuAccountKeychain::save("token", kOrigin);
    secrets.setLocked(true);
    EXPECT_EQ(MokuAccountKeychain::read(kOrigin), std::nullopt);
    EXPECT_EQ(MokuServerAPI::credential(kOrigin), std::nullopt);
}

// A sign-out whose deletion fails must still end the session: the old item is
// never handed out again, not in this run and not after a restart, and the
// deletion is tried again until it succeeds.
TEST_F(SessionKeychainTest, FailedRemovalNeverBringsTheOldTokenBack) {
    MokuAccountKeychain::save("old-token", kOrigin);
    secrets.failRemovals(true);
    EXPECT_THROW(MokuAccountKeychain::remove(kOrigin), AccountFailure);
    EXPECT_EQ(storedToken(kOrigin), "old-token");
    EXPECT_EQ(MokuServerAPI::credential(kOrigin), std::nullopt);
    EXPECT_EQ(MokuAccountKeychain::read(kOrigin), std::nullopt);

    // A restart: a new vault over the same preferences and store.
    server::SessionVault& restarted = restartVault();
    EXPECT_EQ(MokuServerAPI::credential(kOrigin), std::nullopt);
    EXPECT_EQ(MokuAccountKeychain::read(kOrigin), std::nullopt);
    EXPECT_EQ(storedToken(kOrigin), "old-token");
    EXPECT_FALSE(
        preferences->stringList(server::SessionVault::pendingRemoval.name).value().join("").contains("old-token"));

    // The next read retries the deletion.
    secrets.failRemovals(false);
    EXPECT_EQ(MokuAccountKeychain::read(kOrigin), std::nullopt);
    EXPECT_EQ(secrets.itemCount(), 0);
    EXPECT_FALSE(restarted.removalPending(kOrigin));
    EXPECT_FALSE(preferences->contains(server::SessionVault::pendingRemoval.name));

    // A new sign-in is used normally again.
    MokuAccountKeychain::save("new-token", kOrigin);
    EXPECT_EQ(MokuServerAPI::credential(kOrigin), "new-token");
}

TEST_F(SessionKeychainTest, ANewSignInEndsAPendingRemoval) {
    MokuAccountKeychain::save("old-token", kOrigin);
    secrets.failRemovals(true);
    EXPECT_THROW(MokuAccountKeychain::remove(kOrigin), AccountFailure);
    secrets.failRemovals(false);
    MokuAccountKeychain::save("new-token", kOrigin);
    EXPECT_FALSE(vault->removalPending(kOrigin));
    EXPECT_EQ(MokuAccountKeychain::read(kOrigin), "new-token");
    EXPECT_EQ(MokuServerAPI::credential(kOrigin), "new-token");
}

}  // namespace
}  // namespace tavlo::test
