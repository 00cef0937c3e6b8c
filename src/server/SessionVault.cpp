#include "server/SessionVault.h"

#include <QStringDecoder>

#include "core/Localization.h"
#include "core/Logging.h"
#include "core/Preferences.h"
#include "platform/SecretStore.h"
#include "server/AccountFailure.h"
#include "server/MokuAccountKeychain.h"

namespace tavlo::server {
namespace {

SessionVault*& installedVault() {
    static SessionVault* vault = nullptr;
    return vault;
}

std::optional<QString> decodeUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

QString saveFailedText() {
    return core::localized("Oturumu anahtarlığa kaydedemedim.");
}

}  // namespace

SessionVault::SessionVault(platform::SecretStore& secrets, core::Preferences& preferences)
    : secrets_(secrets), preferences_(preferences) {
    const QStringList pending = pendingRemoval.read(preferences_);
    pendingRemoval_ = QSet<QString>(pending.begin(), pending.end());
}

SessionVault& SessionVault::shared() {
    SessionVault* vault = installedVault();
    if (!vault) qFatal("A session was asked for before the program installed its session vault");
    return *vault;
}

void SessionVault::install(SessionVault* vault) {
    installedVault() = vault;
}

void SessionVault::setSession(const std::optional<QString>& token, const QString& origin) {
    QMutexLocker lock(&mutex_);
    if (token) {
        tokens_.insert(origin, *token);
    } else {
        tokens_.remove(origin);
    }
}

std::optional<QString> SessionVault::credential(const QString& origin) {
    {
        QMutexLocker lock(&mutex_);
        const auto cached = tokens_.constFind(origin);
        if (cached != tokens_.constEnd()) return *cached;
        if (pendingRemoval_.contains(origin)) return std::nullopt;
    }
    return readItem(origin);
}

std::optional<QString> SessionVault::read(const QString& origin) {
    if (removalPending(origin)) {
        // A sign-out could not delete this item earlier; it is stale whatever happens now.
        if (deleteItem(origin)) setRemovalPending(origin, false);
        return std::nullopt;
    }
    return readItem(origin);
}

void SessionVault::save(const QString& token, const QString& origin) {
    if (!deleteItem(origin)) throw AccountFailure(saveFailedText());
    setRemovalPending(origin, false);
    const auto item = MokuAccountKeychain::query(origin);
    if (secrets_.save(item.service, item.account, token.toUtf8()) != platform::SecretStore::Result::Success) {
        throw AccountFailure(saveFailedText());
    }
    if (readItem(origin) != token) throw AccountFailure(saveFailedText());
}

void SessionVault::remove(const QString& origin) {
    if (deleteItem(origin)) {
        setRemovalPending(origin, false);
        return;
    }
    setRemovalPending(origin, true);
    throw AccountFailure(core::localized("Kayıtlı oturumu kaldıramadım."));
}

bool SessionVault::removalPending(const QString& origin) const {
    QMutexLocker lock(&mutex_);
    return pendingRemoval_.contains(origin);
}

std::optional<QString> SessionVault::readItem(const QString& origin) const {
    const auto item = MokuAccountKeychain::query(origin);
    const std::optional<QByteArray> bytes = secrets_.read(item.service, item.account);
    if (!bytes) return std::nullopt;
    return decodeUtf8(*bytes);
}

bool SessionVault::deleteItem(const QString& origin) {
    const auto item = MokuAccountKeychain::query(origin);
    const bool deleted = secrets_.remove(item.service, item.account) == platform::SecretStore::Result::Success;
    if (!deleted) qCWarning(lcServer) << "Could not delete the stored session of" << origin;
    return deleted;
}

void SessionVault::setRemovalPending(const QString& origin, bool pending) {
    QStringList stored;
    {
        QMutexLocker lock(&mutex_);
        if (pendingRemoval_.contains(origin) == pending) return;
        if (pending) {
            pendingRemoval_.insert(origin);
        } else {
            pendingRemoval_.remove(origin);
        }
        stored = QStringList(pendingRemoval_.begin(), pendingRemoval_.end());
    }
    stored.sort();
    if (stored.isEmpty()) {
        pendingRemoval.remove(preferences_);
    } else {
        pendingRemoval.write(preferences_, stored);
    }
}

}  // namespace tavlo::server
