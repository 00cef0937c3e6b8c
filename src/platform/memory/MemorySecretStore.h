#pragma once

#include <QMutex>
#include <map>
#include <utility>

#include "platform/SecretStore.h"

namespace tavlo::platform {

// An in-memory secret store that tests inspect and make fail on demand.
class MemorySecretStore final : public SecretStore {
public:
    std::optional<QByteArray> read(const QString& service, const QString& account) override;
    Result save(const QString& service, const QString& account, const QByteArray& secret) override;
    Result remove(const QString& service, const QString& account) override;

    // The next save fails after deleting the old item, as a failed add does.
    void failNextSave();
    // While set, every remove fails (also of a missing item) and keeps the item,
    // as when the store cannot be reached.
    void failRemovals(bool fail);
    // While locked, as a locked keyring: reads return no item, saves fail and
    // removing an existing item fails; the items themselves stay.
    void setLocked(bool locked);

    // Inspection, regardless of the lock.
    std::optional<QByteArray> item(const QString& service, const QString& account) const;
    int itemCount() const;
    int readCount() const;  // calls to read(), including the check inside save()

private:
    using Key = std::pair<QString, QString>;

    std::optional<QByteArray> readHoldingMutex(const Key& key);

    mutable QMutex mutex_;
    std::map<Key, QByteArray> items_;
    bool failNextSave_ = false;
    bool failRemovals_ = false;
    bool locked_ = false;
    int reads_ = 0;
};

}  // namespace tavlo::platform
