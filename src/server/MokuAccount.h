#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

#include "core/Cancellation.h"
#include "core/PreferenceKey.h"
#include "server/AccountNeighbours.h"

class QNetworkAccessManager;

namespace tavlo::core {
class Clock;
class Preferences;
class Scheduler;
}  // namespace tavlo::core

namespace tavlo::server {

// The collaborators of the account.
struct AccountEnvironment {
    core::Clock& clock;
    core::Scheduler& scheduler;
    core::Preferences& preferences;
    AccountNeighbours neighbours;
};

// The signed-in account: the session token in memory, the sign-in and
// onboarding step, the profile, the onboarding choices, the AI allowance and the
// busy and error state of the account views. Main thread only.
//
// Account actions run one at a time: while `busy` is set, further actions are
// dropped, and a failure becomes the published `error` text.
class MokuAccount : public QObject {
    Q_OBJECT
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString profession READ profession WRITE setProfession NOTIFY changed)
    Q_PROPERTY(QString age READ age WRITE setAge NOTIFY changed)
    Q_PROPERTY(QString gender READ gender WRITE setGender NOTIFY changed)
    Q_PROPERTY(QString tone READ tone WRITE setTone NOTIFY changed)
    Q_PROPERTY(bool preparationFinished READ preparationFinished NOTIFY changed)
    Q_PROPERTY(QString workStyleTitle READ workStyleTitle NOTIFY changed)
    Q_PROPERTY(QString workStyleSummary READ workStyleSummary NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool sent READ sent NOTIFY changed)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(bool saved READ saved NOTIFY changed)
    Q_PROPERTY(QString freeUsageLabel READ freeUsageLabel NOTIFY changed)

public:
    // Steps of sign-in and onboarding.
    enum Step : int {
        Welcome = 0,
        SignIn = 1,
        Profile = 2,
        Assistant = 3,
        Drawer = 4,
        Meetings = 5,
        NotificationSources = 6,
        Preparing = 7,
        Done = 8,
    };

    static constexpr std::chrono::seconds kRequestTimeout{20};
    static constexpr std::chrono::seconds kResendWait{60};
    static constexpr std::chrono::seconds kPreparationPause{30};
    static constexpr std::chrono::milliseconds kFinishingPause{600};

    // `origin` overrides the configured server; `session` replaces the account's own
    // network session (it must refuse redirects and outlive the account).
    explicit MokuAccount(const AccountEnvironment& environment, std::optional<QString> origin = std::nullopt,
                         QNetworkAccessManager* session = nullptr, QObject* parent = nullptr);

    // Built on first use with the neighbours set below; using it before they are
    // set ends the process, as does setting them after it was built.
    static MokuAccount& shared();
    // For the shell, before the first use of shared().
    static void setSharedNeighbours(const AccountNeighbours& neighbours);

    // Published state.
    int step() const { return step_; }
    // The welcome window's ready page sends the user back through the setup.
    void setStep(int step) { publish(step_, step); }
    const QString& email() const { return email_; }
    void setEmail(const QString& email);
    const std::optional<QString>& emailSuggestion() const { return emailSuggestion_; }
    const QString& code() const { return code_; }
    void setCode(const QString& code);
    const QString& name() const { return name_; }
    void setName(const QString& name);
    const QString& profession() const { return profession_; }
    void setProfession(const QString& profession);
    const QString& age() const { return age_; }
    void setAge(const QString& age);
    const QString& gender() const { return gender_; }
    void setGender(const QString& gender);
    const QList<QUrl>& drawerURLs() const { return drawerURLs_; }
    void setDrawerURLs(const QList<QUrl>& urls);
    bool preparationFinished() const { return preparationFinished_; }
    // How many of the chosen files and folders the last preparation moved into the drawers' inbox folder.
    int movedIntoDrawer() const { return movedIntoDrawer_; }
    // Where those files went and how to put them back.
    QString movedIntoDrawerText() const;
    const QString& tone() const { return tone_; }
    void setTone(const QString& tone);
    const QSet<QString>& abilities() const { return abilities_; }
    void setAbilities(const QSet<QString>& abilities);
    std::optional<qint64> aiRemaining() const { return aiRemaining_; }
    std::optional<qint64> aiLimit() const { return aiLimit_; }
    const QSet<QString>& favoriteAppPaths() const { return favoriteAppPaths_; }
    void setFavoriteAppPaths(const QSet<QString>& paths);
    const QSet<QString>& notificationAppIDs() const { return notificationAppIDs_; }
    void setNotificationAppIDs(const QSet<QString>& ids);
    const QString& workStyleTitle() const { return workStyleTitle_; }
    const QString& workStyleSummary() const { return workStyleSummary_; }
    const QDateTime& preparationStartedAt() const { return preparationStartedAt_; }
    bool busy() const { return busy_; }
    bool sent() const { return sent_; }
    const std::optional<QString>& localTestCode() const { return localTestCode_; }
    bool signedIn() const { return signedIn_; }
    bool saved() const { return saved_; }
    const std::optional<QString>& error() const { return error_; }
    const QDateTime& nextSend() const { return nextSend_; }

    const QString& origin() const { return origin_; }
    bool hasSession() const { return token_.has_value(); }

    // Allowance and drawer synchronisation.
    QString freeUsageLabel() const;
    QCoro::Task<> refreshUsage();
    QString workspaceSyncOrigin() const { return origin_; }
    bool workspaceSyncEnabled() const;
    // Whether the drawers of the account on `origin` with `email` are synced on this machine; the key holds a digest
    // of both, so the preferences never show the address.
    static core::PreferenceKey<bool> workspaceSyncSwitch(const QString& origin, const QString& email);
    void enableWorkspaceSync();

    // Ends the session on this machine; with `clearingPreferences` also the
    // profile, the choices and onboarding.
    void signOutLocally(bool clearingPreferences);

    // Sign-in, restore and sign-out.
    void begin();
    void sendCode();
    void resolveSuggestion(bool accept);
    void changeEmail();
    void verify();
    void restore();
    void logout();

    // Onboarding pages and profile edits.
    void next();
    void back();
    void save();
    // Throws AccountFailure (or the request's failure).
    QCoro::Task<> updateSettings(std::optional<QString> name, std::optional<QString> profession,
                                 std::optional<QString> age, std::optional<QString> tone,
                                 std::optional<QString> gender);

signals:
    void changed();

private:
    using Action = std::function<QCoro::Task<>()>;

    template <typename T>
    void publish(T& field, const T& value) {
        if (field == value) return;
        field = value;
        emit changed();
    }
    void setError(const std::optional<QString>& error) { publish(error_, error); }
    void setBusy(bool busy) { publish(busy_, busy); }

    // One JSON exchange with the account endpoints.
    QCoro::Task<QJsonObject> request(QString path, std::optional<QJsonObject> body, QString method);
    QUrl endpoint(const QString& path) const;
    void perform(Action action);
    QCoro::Task<> runAction(Action action);

    QCoro::Task<> loadProfile();
    int resumeStep() const;
    QString accountKey() const;
    void connectWorkspaceSync();
    QCoro::Task<> sendCodeAction(QString address);
    QCoro::Task<> fetchLocalTestCode(QString address);
    QCoro::Task<> signInAction();
    QCoro::Task<> resumeSessionAction();
    QCoro::Task<> restoreAction();
    QCoro::Task<> logoutAction();
    void analyzeWorkStyle();
    QCoro::Task<> completeOnboarding(qint64 age);
    QJsonObject onboardingProfile(qint64 age) const;

    core::Clock& clock_;
    core::Scheduler& scheduler_;
    core::Preferences& preferences_;
    AccountNeighbours neighbours_;

    int step_ = Welcome;
    QString email_;
    std::optional<QString> emailSuggestion_;
    QString code_;
    QString name_;
    QString profession_;
    QString age_;
    QString gender_;
    QList<QUrl> drawerURLs_;
    bool preparationFinished_ = false;
    int movedIntoDrawer_ = 0;
    QString tone_;
    QSet<QString> abilities_;
    std::optional<qint64> aiRemaining_;
    std::optional<qint64> aiLimit_;
    QSet<QString> favoriteAppPaths_;
    QSet<QString> notificationAppIDs_;
    QString workStyleTitle_;
    QString workStyleSummary_;
    QDateTime preparationStartedAt_;
    bool busy_ = false;
    bool sent_ = false;
    std::optional<QString> localTestCode_;
    bool signedIn_ = false;
    bool saved_ = false;
    std::optional<QString> error_;
    QDateTime nextSend_;

    std::optional<QString> confirmedAddress_;
    std::optional<QString> token_;
    // Advanced whenever the token changes: a reply to a request sent under another
    // token says nothing about the current session.
    core::Generation sessionGeneration_;
    // Cancelled as the account goes, so that no flow stays suspended on a timer for good.
    core::CancellationToken lifetime_;
    bool restored_ = false;
    QString origin_;
    QNetworkAccessManager* session_;
};

}  // namespace tavlo::server
