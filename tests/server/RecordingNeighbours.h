#pragma once

#include <QStringList>

#include "server/AccountNeighbours.h"

namespace tavlo::test {

// Stand-ins for the account's neighbours that remember what they were asked.
// Each call is appended to one shared journal, so tests can check the order.
class RecordingNeighbours {
public:
    QStringList journal;

    struct Pocket : server::PocketStoreService {
        explicit Pocket(QStringList& journal) : journal(journal) {}
        Transport workspaceTransport(const QString& origin, const QString& token) override {
            transportOrigin = origin;
            transportToken = token;
            return [](std::optional<QByteArray>) -> QCoro::Task<QByteArray> { co_return QByteArray(); };
        }
        void connect(const QString& account, Transport) override { journal << "pocket.connect " + account; }
        void disconnect() override { journal << QStringLiteral("pocket.disconnect"); }
        QCoro::Task<> synchronize() override {
            journal << QStringLiteral("pocket.synchronize");
            co_return;
        }
        int add(const QList<QUrl>& urls, const QString& drawerId) override {
            journal << QStringLiteral("pocket.add %1 %2").arg(urls.size()).arg(drawerId);
            return addResult;
        }
        std::optional<QString> error() const override { return errorText; }
        void setError(const std::optional<QString>& error) override { errorText = error; }
        void tellFilesMoved(const QString& text) override { journal << "pocket.tellFilesMoved " + text; }

        QStringList& journal;
        QString transportOrigin;
        QString transportToken;
        int addResult = 0;
        std::optional<QString> errorText;
    } pocket{journal};

    struct Voice : server::VoiceHubService {
        explicit Voice(QStringList& journal) : journal(journal) {}
        void accountDidSignIn(const std::optional<QString>& account) override {
            journal << "voice.signIn " + account.value_or(QString());
        }
        void accountDidSignOut() override { journal << QStringLiteral("voice.signOut"); }
        QStringList& journal;
    } voice{journal};

    struct Notifications : server::NotificationCaptureService {
        explicit Notifications(QStringList& journal) : journal(journal) {}
        void cancelSelfTest() override { journal << QStringLiteral("notifications.cancelSelfTest"); }
        void resetContentCapture() override { journal << QStringLiteral("notifications.resetContentCapture"); }
        void resetInbox() override { journal << QStringLiteral("notifications.resetInbox"); }
        void replaceSelection(const QSet<QString>& ids) override {
            QStringList sorted(ids.begin(), ids.end());
            sorted.sort();
            journal << "notifications.replaceSelection " + sorted.join(',');
        }
        QSet<QString> catalogIds() const override { return catalog; }
        QStringList& journal;
        QSet<QString> catalog;
    } notifications{journal};

    struct Gate : server::OnboardingGateService {
        explicit Gate(QStringList& journal) : journal(journal) {}
        bool isComplete() const override { return complete_; }
        void complete() override {
            journal << QStringLiteral("onboarding.complete");
            complete_ = true;
        }
        void reset() override {
            journal << QStringLiteral("onboarding.reset");
            complete_ = false;
        }
        QStringList& journal;
        bool complete_ = false;
    } onboarding{journal};

    struct Agenda : server::AgendaService {
        bool calendarAvailable() const override { return calendar; }
        bool remindersAvailable() const override { return reminders; }
        bool calendar = false;
        bool reminders = false;
    } agenda;

    struct Catalog : server::ApplicationCatalogService {
        QList<Application> items() const override { return applications; }
        QList<Application> applications;
    } applications;

    server::AccountNeighbours neighbours() {
        return server::AccountNeighbours{pocket, voice, notifications, onboarding, agenda, applications};
    }
};

}  // namespace tavlo::test
