#include "server/AccountNeighbours.h"

namespace tavlo::server {
namespace {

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

AccountNeighbours placeholderNeighbours(PocketStoreService& pocket, OnboardingGateService& onboarding,
                                        AgendaService& agenda, ApplicationCatalogService& applications) {
    static PlaceholderVoiceHub voice;
    static PlaceholderNotificationCapture notifications;
    return AccountNeighbours{pocket, voice, notifications, onboarding, agenda, applications};
}

}  // namespace tavlo::server
