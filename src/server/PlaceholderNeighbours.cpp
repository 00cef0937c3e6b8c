#include "core/Logging.h"
#include "server/AccountNeighbours.h"
#include "server/MokuVoiceError.h"

namespace tavlo::server {
namespace {

class PlaceholderPocketStore : public PocketStoreService {
public:
    Transport workspaceTransport(const QString&, const QString&) override {
        return [](std::optional<QByteArray>) -> QCoro::Task<QByteArray> {
            throw MokuVoiceError::connection();
            co_return QByteArray();
        };
    }
    void connect(const QString&, Transport) override { qCDebug(lcServer) << "No drawer store to connect yet"; }
    void disconnect() override {}
    QCoro::Task<> synchronize() override { co_return; }
    int add(const QList<QUrl>&, const QString&) override { return 0; }
    std::optional<QString> error() const override { return std::nullopt; }
    void setError(const std::optional<QString>&) override {}
};

class PlaceholderVoiceHub : public VoiceHubService {
public:
    void accountDidSignIn(const std::optional<QString>&) override {}
    void accountDidSignOut() override {}
};

class PlaceholderNotificationCapture : public NotificationCaptureService {
public:
    void cancelSelfTest() override {}
    void resetContentCapture() override {}
    void resetInbox() override {}
    void replaceSelection(const QSet<QString>&) override {}
    QSet<QString> catalogIds() const override { return {}; }
};

}  // namespace

AccountNeighbours placeholderNeighbours(OnboardingGateService& onboarding, AgendaService& agenda,
                                        ApplicationCatalogService& applications) {
    static PlaceholderPocketStore pocket;
    static PlaceholderVoiceHub voice;
    static PlaceholderNotificationCapture notifications;
    return AccountNeighbours{pocket, voice, notifications, onboarding, agenda, applications};
}

}  // namespace tavlo::server
