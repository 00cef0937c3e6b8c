#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "core/Clock.h"
#include "platform/UpdaterBackend.h"

namespace tavlo::settings {

// The open work that holds updates back, read anew on every question.
struct OpenWork {
    bool setupComplete = false;
    bool voiceBusy = false;
    bool voiceSession = false;
    bool meetingActive = false;
    // The chat composer's unsent text, as typed.
    QString chatDraft;
    bool agendaDraftOpen = false;
    bool remindersBeingCompleted = false;
};

namespace MokuUpdateSafety {
// False only with setup complete and nothing else open.
bool shouldDefer(bool setupComplete, bool voiceBusy, bool voiceSession, bool meetingActive, bool hasDraft);
bool shouldDefer(const OpenWork& work);
}  // namespace MokuUpdateSafety

struct UpdatesEnvironment {
    // The deployment switch "MokuUpdatesEnabled"; only a Boolean true turns updates on.
    std::function<std::optional<bool>()> enabled;
    // A new updater for each start attempt; null when none can be made.
    std::function<std::unique_ptr<platform::UpdaterBackend>()> makeBackend;
    std::function<OpenWork()> openWork;
    core::Scheduler& scheduler;
    // The version and build texts of this build, when set.
    std::optional<QString> shortVersion;
    std::optional<QString> buildVersion;
};

// Software updates: starts the updater once, mirrors its state, keeps one
// status line, and holds back checks, installation and the relaunch while the
// user has open work. Main thread only.
class MokuUpdates : public QObject, private platform::UpdaterDelegate {
    Q_OBJECT
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY changed)
    Q_PROPERTY(bool isAvailable READ isAvailable NOTIFY changed)
    Q_PROPERTY(bool automaticChecks READ automaticChecks NOTIFY changed)
    Q_PROPERTY(bool automaticUpdates READ automaticUpdates NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
public:
    static constexpr std::chrono::milliseconds kRetryInterval{2000};
    static inline const QString kDomain = QStringLiteral("velnar.updates");

    explicit MokuUpdates(UpdatesEnvironment environment, QObject* parent = nullptr);
    ~MokuUpdates() override;

    bool canCheck() const { return canCheck_; }
    bool isAvailable() const { return isAvailable_; }
    bool automaticChecks() const { return automaticChecks_; }
    bool automaticUpdates() const { return automaticUpdates_; }
    const QString& status() const { return status_; }
    const std::optional<QDateTime>& lastChecked() const { return lastChecked_; }
    bool shouldDefer() const;
    // "1.4 (27)", or "1.4" for a build without a number; a missing version reads "—".
    QString version() const;

    void start();
    // `answered`, when given, gets the status the check ends with (a new
    // version, none, or a failure) once the updater reports it; a check held
    // back at once only leaves its reason in status(). A later check's answer
    // replaces an earlier one still waiting.
    void check(std::function<void(const QString& status)> answered = {});
    void setAutomaticChecks(bool on);
    void setAutomaticUpdates(bool on);

signals:
    void changed();

private:
    std::optional<platform::UpdaterError> mayCheck() override;
    bool postponeRelaunch(std::function<void()> resume) override;
    void updateFound(const QString& displayVersion) override;
    void updateNotFound() override;
    void aborted(const platform::UpdaterError& error) override;

    void mirror();
    void setStatus(const QString& status);
    void endCheck(const QString& status);
    void retryRelaunch();

    UpdatesEnvironment environment_;
    bool started_ = false;
    bool canCheck_ = false;
    bool isAvailable_ = false;
    bool automaticChecks_ = true;
    bool automaticUpdates_ = true;
    QString status_;
    std::optional<QDateTime> lastChecked_;
    std::function<void()> deferredInstall_;
    std::function<void(const QString&)> checkAnswered_;
    core::TimerHandle retryTimer_;
    std::unique_ptr<platform::UpdaterBackend> backend_;
};

}  // namespace tavlo::settings
