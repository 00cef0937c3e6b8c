// libsecret's GLib headers must come before Qt's, which define "signals".
#define SECRET_API_SUBJECT_TO_CHANGE
#include <libsecret/secret.h>

#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "platform/linux/LinuxSecretStore.h"

namespace tavlo::platform {
namespace {

constexpr const char* kLoginCollection = "/org/freedesktop/secrets/collection/login";

struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using ErrorPointer = std::unique_ptr<GError, GErrorFree>;

std::string messageOf(const ErrorPointer& error) {
    return error ? error->message : "no error";
}

SecretService* secretService() {
    GError* rawError = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &rawError);
    const ErrorPointer error(rawError);
    if (!service) throw std::runtime_error("no Secret Service: " + messageOf(error));
    return service;
}

// Calls a method on the Secret Service object; "Interface.Method" names work too.
void callService(const char* method, GVariant* arguments) {
    SecretService* service = secretService();
    GError* rawError = nullptr;
    GVariant* reply = g_dbus_proxy_call_sync(G_DBUS_PROXY(service), method, arguments, G_DBUS_CALL_FLAGS_NONE, -1,
                                             nullptr, &rawError);
    const ErrorPointer error(rawError);
    g_object_unref(service);
    if (!reply) throw std::runtime_error(std::string(method) + " failed: " + messageOf(error));
    g_variant_unref(reply);
}

void lockLoginCollection() {
    const gchar* paths[] = {kLoginCollection};
    callService("Lock", g_variant_new("(@ao)", g_variant_new_objv(paths, 1)));
}

// gnome-keyring's own unlock call takes the password without a prompt.
void unlockLoginCollection() {
    SecretService* service = secretService();
    SecretValue* password = secret_value_new(qgetenv("TAVLO_TEST_KEYRING_PASSWORD").constData(), -1, "text/plain");
    GVariant* secret = secret_service_encode_dbus_secret(service, password);
    secret_value_unref(password);
    g_object_unref(service);
    callService("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface.UnlockWithMasterPassword",
                g_variant_new("(o@(oayays))", kLoginCollection, secret));
}

int promptsShown() {
    QFile log(QString::fromLocal8Bit(qgetenv("TAVLO_TEST_PROMPT_LOG")));
    if (!log.open(QIODevice::ReadOnly)) return 0;
    return int(log.readAll().count('\n'));
}

// Counts the stored items; with SECRET_SEARCH_ALL locked ones too, so duplicates would show.
int storedItems(const QString& service, const QString& account, SecretSearchFlags flags = SECRET_SEARCH_ALL) {
    GHashTable* attributes = g_hash_table_new_full(g_str_hash, g_str_equal, nullptr, g_free);
    g_hash_table_insert(attributes, const_cast<char*>("xdg:schema"), g_strdup(LinuxSecretStore::kSchemaName));
    g_hash_table_insert(attributes, const_cast<char*>("service"), g_strdup(service.toUtf8().constData()));
    g_hash_table_insert(attributes, const_cast<char*>("account"), g_strdup(account.toUtf8().constData()));
    GError* rawError = nullptr;
    GList* items = secret_service_search_sync(nullptr, nullptr, attributes, flags, nullptr, &rawError);
    g_hash_table_unref(attributes);
    const ErrorPointer error(rawError);
    if (error) throw std::runtime_error("search failed: " + messageOf(error));
    const int count = int(g_list_length(items));
    g_list_free_full(items, g_object_unref);
    return count;
}

class LinuxSecretStoreTest : public ::testing::Test {
protected:
    const QString service = QString("tavlo.test.") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const QString origin = "https://moku.example";
    LinuxSecretStore store;
};

TEST_F(LinuxSecretStoreTest, SavesReadsOverwritesAndRemoves) {
    EXPECT_EQ(store.read(service, origin), std::nullopt);
    EXPECT_EQ(store.remove(service, origin), SecretStore::Result::Success);

    ASSERT_EQ(store.save(service, origin, "first-token"), SecretStore::Result::Success);
    EXPECT_EQ(store.read(service, origin), QByteArray("first-token"));

    const QByteArray binary("\x00çay\xff\x01", 8);
    ASSERT_EQ(store.save(service, origin, binary), SecretStore::Result::Success);
    EXPECT_EQ(store.read(service, origin), binary);
    EXPECT_EQ(storedItems(service, origin), 1);

    EXPECT_EQ(store.remove(service, origin), SecretStore::Result::Success);
    EXPECT_EQ(store.read(service, origin), std::nullopt);
    EXPECT_EQ(storedItems(service, origin), 0);
    EXPECT_EQ(store.remove(service, origin), SecretStore::Result::Success);
}

TEST_F(LinuxSecretStoreTest, EachAccountAndServiceHasItsOwnItem) {
    const QString local = "http://localhost:3000";
    ASSERT_EQ(store.save(service, origin, "production"), SecretStore::Result::Success);
    ASSERT_EQ(store.save(service, local, "local"), SecretStore::Result::Success);
    ASSERT_EQ(store.save(service + ".other", origin, "other service"), SecretStore::Result::Success);

    ASSERT_EQ(store.remove(service, origin), SecretStore::Result::Success);

    EXPECT_EQ(store.read(service, origin), std::nullopt);
    EXPECT_EQ(store.read(service, local), QByteArray("local"));
    EXPECT_EQ(store.read(service + ".other", origin), QByteArray("other service"));
}

TEST_F(LinuxSecretStoreTest, LockedCollectionReadsAsNoItemAndNeverPrompts) {
    ASSERT_EQ(store.save(service, origin, "token"), SecretStore::Result::Success);
    lockLoginCollection();
    const int promptsBefore = promptsShown();

    EXPECT_EQ(store.read(service, origin), std::nullopt);
    // Changing an item would need an unlock: both fail instead of prompting.
    EXPECT_EQ(store.save(service, origin, "other"), SecretStore::Result::Failure);
    EXPECT_EQ(store.remove(service, origin), SecretStore::Result::Failure);
    EXPECT_EQ(promptsShown(), promptsBefore);

    // The prompt log does see prompts: a search that unlocks asks for one (and
    // is refused, however libsecret reports that).
    try {
        storedItems(service, origin, SecretSearchFlags(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK));
    } catch (const std::runtime_error&) {
    }
    EXPECT_GT(promptsShown(), promptsBefore);

    unlockLoginCollection();
    EXPECT_EQ(store.read(service, origin), QByteArray("token"));
    EXPECT_EQ(storedItems(service, origin), 1);
}

}  // namespace
}  // namespace tavlo::platform
