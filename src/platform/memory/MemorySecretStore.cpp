#include "platform/memory/MemorySecretStore.h"

#include <QMutexLocker>

namespace tavlo::platform {

std::optional<QByteArray> MemorySecretStore::read(const QString& service, const QString& account) {
    QMutexLocker lock(&mutex_);
    return readHoldingMutex({service, account});
}

SecretStore::Result MemorySecretStore::save(const QString& service, const QString& account, const QByteArray& secret) {
    QMutexLocker lock(&mutex_);
    if (locked_) return Result::Failure;
    const Key key{service, account};
    items_.erase(key);
    if (failNextSave_) {
        failNextSave_ = false;
        return Result::Failure;
    }
    items_[key] = secret;
    return readHoldingMutex(key) == secret ? Result::Success : Result::Failure;
}

SecretStore::Result MemorySecretStore::remove(const QString& service, const QString& account) {
    QMutexLocker lock(&mutex_);
    if (failRemovals_) return Result::Failure;
    const auto found = items_.find({service, account});
    if (found == items_.end()) return Result::Success;
    if (locked_) return Result::Failure;
    items_.erase(found);
    return Result::Success;
}

void MemorySecretStore::failNextSave() {
    QMutexLocker lock(&mutex_);
    failNextSave_ = true;
}

void MemorySecretStore::failRemovals(bool fail) {
    QMutexLocker lock(&mutex_);
    failRemovals_ = fail;
}

void MemorySecretStore::setLocked(bool locked) {
    QMutexLocker lock(&mutex_);
    locked_ = locked;
}

std::optional<QByteArray> MemorySecretStore::item(const QString& service, const QString& account) const {
    QMutexLocker lock(&mutex_);
    const auto found = items_.find({service, account});
    if (found == items_.end()) return std::nullopt;
    return found->second;
}

int MemorySecretStore::itemCount() const {
    QMutexLocker lock(&mutex_);
    return int(items_.size());
}

int MemorySecretStore::readCount() const {
    QMutexLocker lock(&mutex_);
    return reads_;
}

std::optional<QByteArray> MemorySecretStore::readHoldingMutex(const Key& key) {
    ++reads_;
    const auto found = items_.find(key);
    if (locked_ || found == items_.end()) return std::nullopt;
    return found->second;
}

}  // namespace tavlo::platform
