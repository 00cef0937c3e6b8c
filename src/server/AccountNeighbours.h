#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// What the account needs of the subsystems around it, as small interfaces;
// the shell hands in the real services.
namespace tavlo::server {

// The file drawers and their synchronisation with the account's workspace.
class PocketStoreService {
public:
    // One exchange with the workspace: PUT with a body, GET without; returns the reply body.
    using Transport = std::function<QCoro::Task<QByteArray>(std::optional<QByteArray> body)>;

    virtual ~PocketStoreService() = default;
    // The drawer side's transport to the workspace of `origin` with `token`.
    virtual Transport workspaceTransport(const QString& origin, const QString& token) = 0;
    virtual void connect(const QString& account, Transport transport) = 0;
    virtual void disconnect() = 0;
    // Never fails; problems show in the drawer's own status.
    virtual QCoro::Task<> synchronize() = 0;
    // The number of items actually added to the drawer `drawerId`.
    virtual int add(const QList<QUrl>& urls, const QString& drawerId) = 0;
    virtual std::optional<QString> error() const = 0;
    virtual void setError(const std::optional<QString>& error) = 0;
    // Shows `text` on the drawers' error line until the user dismisses it: where the setup put the chosen files.
    virtual void tellFilesMoved(const QString& text) = 0;
};

// The conversation hub, told which account is signed in.
class VoiceHubService {
public:
    virtual ~VoiceHubService() = default;
    virtual void accountDidSignIn(const std::optional<QString>& account) = 0;
    virtual void accountDidSignOut() = 0;
};

// Notification capture, its self-test, the local inbox and the badge sources.
class NotificationCaptureService {
public:
    virtual ~NotificationCaptureService() = default;
    virtual void cancelSelfTest() = 0;
    virtual void resetContentCapture() = 0;
    virtual void resetInbox() = 0;
    // Enables exactly these sources (unknown ids are dropped) and stores the choice.
    virtual void replaceSelection(const QSet<QString>& sourceIds) = 0;
    // The ids of the built-in notification sources.
    virtual QSet<QString> catalogIds() const = 0;
};

// The stored switch that says whether first-run setup is finished.
class OnboardingGateService {
public:
    virtual ~OnboardingGateService() = default;
    virtual bool isComplete() const = 0;
    virtual void complete() = 0;
    virtual void reset() = 0;
};

// Whether the calendar or reminders capability is on and granted.
class AgendaService {
public:
    virtual ~AgendaService() = default;
    virtual bool calendarAvailable() const = 0;
    virtual bool remindersAvailable() const = 0;
};

// The installed applications as the launcher lists them.
class ApplicationCatalogService {
public:
    struct Application {
        std::optional<QString> value;  // the application's path
        QString name;
    };
    virtual ~ApplicationCatalogService() = default;
    virtual QList<Application> items() const = 0;
};

struct AccountNeighbours {
    PocketStoreService& pocket;
    VoiceHubService& voice;
    NotificationCaptureService& notifications;
    OnboardingGateService& onboarding;
    AgendaService& agenda;
    ApplicationCatalogService& applications;
};

}  // namespace tavlo::server
