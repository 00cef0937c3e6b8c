#include "server/MokuAccountKeychain.h"

#include "server/MokuServerAPI.h"
#include "server/SessionVault.h"

namespace tavlo::server {

MokuAccountKeychain::Query MokuAccountKeychain::query(const QString& origin) {
    return Query{MokuServerAPI::keychainService(), origin};
}

std::optional<QString> MokuAccountKeychain::read(const QString& origin) {
    return SessionVault::shared().read(origin);
}

void MokuAccountKeychain::save(const QString& token, const QString& origin) {
    SessionVault::shared().save(token, origin);
}

void MokuAccountKeychain::remove(const QString& origin) {
    SessionVault::shared().remove(origin);
}

}  // namespace tavlo::server
