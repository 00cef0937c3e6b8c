#include "app/ShellNeighbours.h"

#include "app/AgendaWiring.h"
#include "app/ShellVoice.h"
#include "capabilities/AppNotificationNotices.h"
#include "core/ProcessTime.h"
#include "launcher/ApplicationCatalog.h"
#include "notifications/AppNoticeSource.h"
#include "notifications/AppNotificationCapability.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/NotificationContentTest.h"
#include "notifications/VisibleNotificationCapture.h"
#include "onboarding/MokuOnboardingGate.h"
#include "platform/linux/LogindSleepAndLock.h"
#include "pocket/PocketStore.h"
#include "pocket/ZiboWorkspaceSyncAPI.h"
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

void NotificationCaptureNeighbour::cancelSelfTest() {
    selfTest_.cancel();
}

void NotificationCaptureNeighbour::resetContentCapture() {
    capture_.reset();
}

void NotificationCaptureNeighbour::resetInbox() {
    inbox_.reset();
}

void NotificationCaptureNeighbour::replaceSelection(const QSet<QString>& sourceIds) {
    sources_.replaceSelection(sourceIds);
}

QSet<QString> NotificationCaptureNeighbour::catalogIds() const {
    QSet<QString> ids;
    for (const notifications::AppNoticeSource& source : notifications::AppNoticeSource::catalog())
        ids.insert(source.id);
    return ids;
}

server::PocketStoreService::Transport PocketStoreNeighbour::workspaceTransport(const QString& origin,
                                                                               const QString& token) {
    return pocket::ZiboWorkspaceSyncAPI::transport(origin, token, scheduler_);
}

void PocketStoreNeighbour::connect(const QString& account, Transport transport) {
    store_.connect(account, std::move(transport));
}

void PocketStoreNeighbour::disconnect() {
    store_.disconnect();
}

QCoro::Task<> PocketStoreNeighbour::synchronize() {
    return store_.synchronize();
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

PocketStoreNeighbour::~PocketStoreNeighbour() {
    QObject::disconnect(undoWatch_);
}

void PocketStoreNeighbour::tellFilesMoved(const QString& text) {
    static const QString source = QStringLiteral("setupMovedFiles");
    store_.tellNotice(source, text);
    QObject::disconnect(undoWatch_);
    undoWatch_ = QObject::connect(&store_, &pocket::PocketStore::canUndoFileMoveChanged, &store_, [this] {
        if (store_.canUndoFileMove()) return;
        store_.withdrawNotice(source);
        QObject::disconnect(undoWatch_);
    });
}

server::MokuAccount& sharedAccountWithShellNeighbours() {
    // Static, like the account that refers to them.
    static OnboardingGateNeighbour gate(onboarding::MokuOnboardingGate::shared());
    static ApplicationCatalogNeighbour catalog(launcher::ApplicationCatalog::shared());
    static AgendaNeighbour agenda;
    static server::MokuAccount& account = []() -> server::MokuAccount& {
        installAgendaShell();
        notifications::AppNotificationCapability& sources = notifications::AppNotificationCapability::shared();
        capabilities::AppNotificationNotices::provideShared(sources);
        notifications::VisibleNotificationCapture::configureShared(
            [] { return onboarding::MokuOnboardingGate::shared().isComplete(); }, sources.sourceNames(),
            &platform::LogindSleepAndLock::shared());
        static NotificationCaptureNeighbour notifications(notifications::VisibleNotificationCapture::shared(),
                                                          notifications::LocalNotificationInbox::shared(),
                                                          notifications::NotificationContentTest::shared(), sources);
        static PocketStoreNeighbour pocket(pocket::PocketStore::shared(), core::processScheduler());
        server::MokuAccount::setSharedNeighbours({pocket, ShellVoice::shared(), notifications, gate, agenda, catalog});
        return server::MokuAccount::shared();
    }();
    return account;
}

}  // namespace tavlo::app
