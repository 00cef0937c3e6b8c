#include "app/ShellNeighbours.h"

#include "app/AgendaWiring.h"
#include "launcher/ApplicationCatalog.h"
#include "onboarding/MokuOnboardingGate.h"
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

server::MokuAccount& sharedAccountWithShellNeighbours() {
    // Static, like the account that refers to them.
    static OnboardingGateNeighbour gate(onboarding::MokuOnboardingGate::shared());
    static ApplicationCatalogNeighbour catalog(launcher::ApplicationCatalog::shared());
    static AgendaNeighbour agenda;
    static server::MokuAccount& account = []() -> server::MokuAccount& {
        installAgendaShell();
        server::MokuAccount::setSharedNeighbours(server::placeholderNeighbours(gate, agenda, catalog));
        return server::MokuAccount::shared();
    }();
    return account;
}

}  // namespace tavlo::app
