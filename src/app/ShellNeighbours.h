#pragma once

#include <QObject>

#include "server/AccountNeighbours.h"

namespace tavlo::onboarding {
class MokuOnboardingGate;
}

namespace tavlo::server {
class MokuAccount;
}

namespace tavlo::notifications {
class AppNotificationCapability;
class LocalNotificationInbox;
class NotificationContentTest;
class VisibleNotificationCapture;
}  // namespace tavlo::notifications

namespace tavlo::launcher {
class ApplicationCatalog;
}

namespace tavlo::pocket {
class PocketStore;
}

namespace tavlo::core {
class Scheduler;
}

namespace tavlo::app {

// The onboarding gate as the account sees it. The server library cannot link
// the onboarding one (which uses the account), so the shell joins the two.
class OnboardingGateNeighbour : public server::OnboardingGateService {
public:
    explicit OnboardingGateNeighbour(onboarding::MokuOnboardingGate& gate) : gate_(gate) {}

    bool isComplete() const override;
    void complete() override;
    void reset() override;

private:
    onboarding::MokuOnboardingGate& gate_;
};

// The launcher's installed-application catalogue as the account sees it:
// each application's desktop-entry path and name, in catalogue order.
class ApplicationCatalogNeighbour : public server::ApplicationCatalogService {
public:
    explicit ApplicationCatalogNeighbour(launcher::ApplicationCatalog& catalog) : catalog_(catalog) {}

    QList<Application> items() const override;

private:
    launcher::ApplicationCatalog& catalog_;
};

// Notification capture as the account sees it: sign-out cancels the
// self-test and resets the capture driver and the inbox; onboarding hands the
// chosen sources to the app-notification capability.
class NotificationCaptureNeighbour : public server::NotificationCaptureService {
public:
    NotificationCaptureNeighbour(notifications::VisibleNotificationCapture& capture,
                                 notifications::LocalNotificationInbox& inbox,
                                 notifications::NotificationContentTest& selfTest,
                                 notifications::AppNotificationCapability& sources)
        : capture_(capture), inbox_(inbox), selfTest_(selfTest), sources_(sources) {}

    void cancelSelfTest() override;
    void resetContentCapture() override;
    void resetInbox() override;
    void replaceSelection(const QSet<QString>& sourceIds) override;
    QSet<QString> catalogIds() const override;

private:
    notifications::VisibleNotificationCapture& capture_;
    notifications::LocalNotificationInbox& inbox_;
    notifications::NotificationContentTest& selfTest_;
    notifications::AppNotificationCapability& sources_;
};

// The drawer store as the account sees it: the onboarding's chosen files go
// into it, and the account connects, disconnects and synchronizes its
// workspace sync over the drawer layout's own transport, timed on `scheduler`.
class PocketStoreNeighbour : public server::PocketStoreService {
public:
    PocketStoreNeighbour(pocket::PocketStore& store, core::Scheduler& scheduler)
        : store_(store), scheduler_(scheduler) {}
    ~PocketStoreNeighbour() override;
    PocketStoreNeighbour(const PocketStoreNeighbour&) = delete;
    PocketStoreNeighbour& operator=(const PocketStoreNeighbour&) = delete;

    Transport workspaceTransport(const QString& origin, const QString& token) override;
    void connect(const QString& account, Transport transport) override;
    void disconnect() override;
    QCoro::Task<> synchronize() override;
    int add(const QList<QUrl>& urls, const QString& drawerId) override;
    std::optional<QString> error() const override;
    void setError(const std::optional<QString>& error) override;
    // Told until the move is undone or can no longer be, since the text names the way back.
    void tellFilesMoved(const QString& text) override;

private:
    pocket::PocketStore& store_;
    core::Scheduler& scheduler_;
    QMetaObject::Connection undoWatch_;
};

// The shared account, built with the neighbours that exist as real services;
// the others stay placeholders until their subsystems are built. The account
// keeps the neighbours it was built with, so the shell calls this before
// anything else reaches MokuAccount::shared().
server::MokuAccount& sharedAccountWithShellNeighbours();

}  // namespace tavlo::app
