#include "app/ShellNeighbours.h"

#include "launcher/ApplicationCatalog.h"
#include "onboarding/MokuOnboardingGate.h"
#include "pocket/PocketStore.h"
#include "server/MokuAccount.h"

namespace tavlo::app {

bool OnboardingGateNeighbour::isComplete() const {
    return gate_.isComplete();
}

void OnboardingGateNeighbour::complete() {
    gate_.complete();
}

void OnboardingGateNeighbour::reset() {
    gate_.reset();
}

QList<server::ApplicationCatalogService::Application> ApplicationCatalogNeighbour::items() const {
    QList<Application> applications;
    applications.reserve(catalog_.items().size());
    for (const launcher::Item& item : catalog_.items()) applications.append({item.value, item.name});
    return applications;
}

server::PocketStoreService::Transport PocketStoreNeighbour::workspaceTransport(const QString& origin,
                                                                               const QString& token) {
    return sync_.workspaceTransport(origin, token);
}

void PocketStoreNeighbour::connect(const QString& account, Transport transport) {
    sync_.connect(account, std::move(transport));
}

void PocketStoreNeighbour::disconnect() {
    sync_.disconnect();
}

QCoro::Task<> PocketStoreNeighbour::synchronize() {
    return sync_.synchronize();
}

int PocketStoreNeighbour::add(const QList<QUrl>& urls, const QString& drawerId) {
    return store_.add(urls, drawerId);
}

std::optional<QString> PocketStoreNeighbour::error() const {
    return store_.error();
}

void PocketStoreNeighbour::setError(const std::optional<QString>& error) {
    store_.setError(error);
}

server::MokuAccount& sharedAccountWithShellNeighbours() {
    // Static, like the account that refers to them.
    static OnboardingGateNeighbour gate(onboarding::MokuOnboardingGate::shared());
    static ApplicationCatalogNeighbour catalog(launcher::ApplicationCatalog::shared());
    static server::MokuAccount& account = []() -> server::MokuAccount& {
        const server::AccountNeighbours placeholders = server::placeholderNeighbours(gate, catalog);
        static PocketStoreNeighbour pocket(pocket::PocketStore::shared(), placeholders.pocket);
        server::MokuAccount::setSharedNeighbours({pocket, placeholders.voice, placeholders.notifications,
                                                  placeholders.onboarding, placeholders.agenda,
                                                  placeholders.applications});
        return server::MokuAccount::shared();
    }();
    return account;
}

}  // namespace tavlo::app
