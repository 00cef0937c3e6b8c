// libsecret pulls in GLib, whose headers use "signals" as a field name, which
// Qt defines as a macro; in a unity batch a Qt header may come first.
#pragma push_macro("signals")
#undef signals
#include <libsecret/secret.h>
#pragma pop_macro("signals")

#include <memory>

#include "platform/linux/LinuxSecretStore.h"
#include "platform/linux/gio/GioParts.h"

namespace tavlo::platform {

namespace {

struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
struct HashTableUnref {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
struct ItemListFree {
    void operator()(GList* items) const { g_list_free_full(items, g_object_unref); }
};
struct SecretValueUnref {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};

using ErrorPointer = std::unique_ptr<GError, GErrorFree>;
using Attributes = std::unique_ptr<GHashTable, HashTableUnref>;
using ItemList = std::unique_ptr<GList, ItemListFree>;
using Value = std::unique_ptr<SecretValue, SecretValueUnref>;

const SecretSchema& schema() {
    static const SecretSchema schema = {LinuxSecretStore::kSchemaName,
                                        SECRET_SCHEMA_NONE,
                                        {
                                            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
                                        },
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return schema;
}

Attributes attributesFor(const QString& service, const QString& account) {
    return Attributes(secret_attributes_build(&schema(), "service", service.toUtf8().constData(), "account",
                                              account.toUtf8().constData(), nullptr));
}

// Names only what failed and why; never the secret.
void logFailure(const char* what, const QString& service, const QString& account, const QString& reason) {
    qCWarning(lcGio).noquote() << "Secret Service:" << what << "failed for" << service << account << "-" << reason;
}

void logFailure(const char* what, const QString& service, const QString& account, const GError& error) {
    logFailure(what, service, account, QString::fromUtf8(error.message));
}

// Every matching item, locked or not; with `loadSecrets` the unlocked ones
// carry their secret. Without SECRET_SEARCH_UNLOCK nothing ever prompts.
std::optional<ItemList> findItems(const char* what, const QString& service, const QString& account, bool loadSecrets) {
    const auto flags = SecretSearchFlags(SECRET_SEARCH_ALL | (loadSecrets ? SECRET_SEARCH_LOAD_SECRETS : 0));
    GError* rawError = nullptr;
    ItemList items(secret_service_search_sync(nullptr, &schema(), attributesFor(service, account).get(), flags, nullptr,
                                              &rawError));
    const ErrorPointer error(rawError);
    if (error) {
        logFailure(what, service, account, *error);
        return std::nullopt;
    }
    return items;
}

// Deletes every matching item; none matching is a success. A locked item is a
// failure rather than an unlock prompt, and so is an item still there after.
bool clearItems(const char* what, const QString& service, const QString& account) {
    const std::optional<ItemList> items = findItems(what, service, account, false);
    if (!items) return false;
    for (GList* entry = items->get(); entry; entry = entry->next) {
        SecretItem* item = SECRET_ITEM(entry->data);
        if (secret_item_get_locked(item)) {
            logFailure(what, service, account, "the item is in a locked collection");
            return false;
        }
        GError* rawError = nullptr;
        secret_item_delete_sync(item, nullptr, &rawError);
        const ErrorPointer error(rawError);
        if (error) {
            logFailure(what, service, account, *error);
            return false;
        }
    }
    const std::optional<ItemList> remaining = findItems(what, service, account, false);
    if (remaining && *remaining) logFailure(what, service, account, "the item is still there after deleting it");
    return remaining && !*remaining;
}

// What LinuxSecretStore tells of libsecret's items (see there).
class LibsecretItems final : public SecretStore {
public:
    std::optional<QByteArray> read(const QString& service, const QString& account) override;
    Result save(const QString& service, const QString& account, const QByteArray& secret) override;
    Result remove(const QString& service, const QString& account) override;
};

}  // namespace

SecretStore& libsecretItems() {
    static LibsecretItems items;
    return items;
}

std::optional<QByteArray> LibsecretItems::read(const QString& service, const QString& account) {
    const std::optional<ItemList> items = findItems("read", service, account, true);
    if (!items) return std::nullopt;
    for (GList* entry = items->get(); entry; entry = entry->next) {
        const Value value(secret_item_get_secret(SECRET_ITEM(entry->data)));
        if (!value) continue;  // locked: reads as no item
        gsize length = 0;
        const gchar* bytes = secret_value_get(value.get(), &length);
        return QByteArray(bytes, qsizetype(length));
    }
    return std::nullopt;
}

SecretStore::Result LibsecretItems::save(const QString& service, const QString& account, const QByteArray& secret) {
    if (!clearItems("save", service, account)) return Result::Failure;

    const Value value(secret_value_new(secret.constData(), secret.size(), "application/octet-stream"));
    const QByteArray label = (service + " — " + account).toUtf8();
    GError* rawError = nullptr;
    secret_service_store_sync(nullptr, &schema(), attributesFor(service, account).get(), SECRET_COLLECTION_DEFAULT,
                              label.constData(), value.get(), nullptr, &rawError);
    const ErrorPointer error(rawError);
    if (error) {
        logFailure("save", service, account, *error);
        return Result::Failure;
    }
    if (read(service, account) != secret) {
        logFailure("save", service, account, "the item read back differs or is missing");
        return Result::Failure;
    }
    return Result::Success;
}

SecretStore::Result LibsecretItems::remove(const QString& service, const QString& account) {
    return clearItems("remove", service, account) ? Result::Success : Result::Failure;
}

}  // namespace tavlo::platform
