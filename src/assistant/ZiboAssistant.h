#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

#include "assistant/AssistantTools.h"
#include "assistant/LocalCommands.h"
#include "assistant/ZiboAssistantApproval.h"
#include "assistant/ZiboAssistantAttachment.h"
#include "core/Cancellation.h"
#include "core/OneShot.h"

namespace tavlo::core {
class Preferences;
class Scheduler;
}  // namespace tavlo::core

namespace tavlo::platform {
class Workspace;
}

namespace tavlo::assistant::tools {
class ScreenTools;
}

namespace tavlo::assistant {

class AssistantTrace;
class FileChooser;

// One request to the maker's server: path, method, JSON body; the reply's
// body for a 2xx status, else it throws. A cancelled token aborts it.
using AssistantRequest = std::function<QCoro::Task<QByteArray>(
    QString path, QString method, std::optional<QJsonObject> json, core::CancellationToken cancellation)>;

struct AssistantEnvironment {
    core::Preferences& preferences;
    core::Scheduler& scheduler;
    AssistantRequest request;
    AssistantTools& tools;
    platform::Workspace& workspace;
    const LocalCommandParser& commands;
    AssistantTrace& trace;
    FileChooser& chooser;
    std::function<QString()> timeZone;  // the system's IANA zone name
};

// Owns an assistant request from the moment the chat or the realtime
// conversation hands it over until the reply comes back: the composer's
// attachments, the permission switches, the pending approval, the progress
// line, the search folders, and the run itself. Main thread only.
class ZiboAssistant : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool screenEnabled READ screenEnabled WRITE setScreenEnabled NOTIFY screenEnabledChanged)
    Q_PROPERTY(bool computerEnabled READ computerEnabled WRITE setComputerEnabled NOTIFY computerEnabledChanged)
    Q_PROPERTY(bool autoApprove READ autoApprove WRITE setAutoApprove NOTIFY autoApproveChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(QStringList searchFolders READ searchFolders NOTIFY searchFoldersChanged)

public:
    using Completion = std::function<void(QString)>;

    static constexpr int kMaxAttachments = 3;

    explicit ZiboAssistant(AssistantEnvironment environment, QObject* parent = nullptr);
    ~ZiboAssistant() override;

    static ZiboAssistant& shared();
    // The shared assistant's screen tools (read_ui, ui_action, keys, scrolling),
    // for callers outside its run loop such as the live conversation.
    static tools::ScreenTools& screenTools();

    const QList<ZiboAssistantAttachment>& attachments() const { return attachments_; }
    bool screenEnabled() const { return screenEnabled_; }
    bool computerEnabled() const { return computerEnabled_; }
    bool autoApprove() const { return autoApprove_; }
    const std::optional<ZiboAssistantApproval>& approval() const { return approval_; }
    const QString& status() const { return status_; }
    const std::optional<QString>& error() const { return error_; }
    const QStringList& searchFolders() const { return searchFolders_; }
    // The request id of the latest run; kept after the run until the next cancel().
    const std::optional<QString>& runID() const { return runID_; }
    bool isRunning() const { return job_.has_value(); }

    void setScreenEnabled(bool enabled);
    void setComputerEnabled(bool enabled);
    void setAutoApprove(bool enabled);
    void setAttachments(QList<ZiboAssistantAttachment> attachments);
    void setSearchFolders(QStringList folders);

    // Starts one request and returns at once; the work begins on the next
    // main-loop turn. `completion` gets the answer, the limit text or the
    // failure text; a cancelled run calls only `cancelled`.
    void run(QString message, bool voice, PerformLocalCommand perform, std::function<void()> cancelled,
             Completion completion);
    // Stops the running request, the pending approval and spoken output, and
    // tells the server to drop the latest run.
    void cancel();
    // cancel(), and forgets what belongs to the signed-in user.
    void reset();

    // The approval gate for one step: true at once while auto-approval is on.
    QCoro::Task<bool> approved(QString title, QString detail, core::CancellationToken cancellation = {});
    // Asks the user whatever auto-approval says; questions are served one at a
    // time. False when `cancellation` fires before or while asking; the card
    // then goes.
    QCoro::Task<bool> confirm(QString title, QString detail, core::CancellationToken cancellation = {});
    // The approval card's answer.
    void decide(bool answer);
    // Reads a reply aloud; `completion` comes once it was all spoken, never
    // after a later speak() or cancel().
    void speak(const QString& text, std::function<void()> completion);
    void stopSpeaking();

    // Composer: the file chooser for attachments, and the search folders.
    void chooseAttachments();
    void chooseFolder();
    // Also forgets the file ids earlier searches handed out.
    void removeFolder(const QString& path);
    void removeSearchFolder(const QString& path);
    // Chosen files as attachments, all or none; sets or clears `error`.
    void addAttachments(const QStringList& paths);
    // A capture of the target window as one more attachment; returns at once,
    // and a refusal or failure is reported through `error` only.
    void addScreen();
    void addSearchFolder(const QString& path);
    // While a chooser is up the drawer panel stays open.
    void setAuxiliaryPresenter(std::function<void(bool)> presenter) { auxiliaryPresenter_ = std::move(presenter); }
    // The handler a run uses when its caller hands it none.
    void setLocalCommands(PerformLocalCommand perform) { localCommands_ = std::move(perform); }

    // Tool state shared with the run loop.
    AssistantEnvironment& environment() { return environment_; }
    // True when the symlink-resolved path lies inside one of the search folders.
    bool isAllowed(const QString& path) const;
    std::optional<QString> fileForId(const QString& id) const;
    std::optional<QSize> imageSize() const { return imageSize_; }
    // A capture of the target window, remembered as the shared screen.
    QCoro::Task<ZiboAssistantAttachment> capture();
    // The folder search over the search folders; remembers the file ids it
    // reports. A cancelled token ends the search early with what it found.
    QCoro::Task<QString> search(QString query, QString kind, std::optional<QDateTime> from, std::optional<QDateTime> to,
                                bool listRootsWhenEmpty, core::CancellationToken cancellation = {});

    // Called by the run loop only.
    void setStatus(const QString& status);
    void endRun(const QString& requestId);

signals:
    void attachmentsChanged();
    void screenEnabledChanged(bool enabled);
    void computerEnabledChanged(bool enabled);
    void autoApproveChanged(bool enabled);
    void approvalChanged();
    void statusChanged(const QString& status);
    void errorChanged();
    void searchFoldersChanged(const QStringList& folders);

private:
    void setApproval(std::optional<ZiboAssistantApproval> approval);
    void setError(std::optional<QString> error);
    void writeSearchFolders();
    void presentAuxiliary(bool presented);

    AssistantEnvironment environment_;
    QList<ZiboAssistantAttachment> attachments_;
    bool screenEnabled_;
    bool computerEnabled_;
    bool autoApprove_;
    std::optional<ZiboAssistantApproval> approval_;
    QString status_;
    std::optional<QString> error_;
    QStringList searchFolders_;

    // A question, the token of whoever asked it, and where its answer goes.
    struct Question {
        core::OneShot<bool> decision;
        core::CancellationToken asker;
        QString title;
        QString detail;
    };
    // Answers the questions `asker` asked (on the card or waiting) with no; other askers keep theirs.
    void withdraw(const core::CancellationToken& asker);
    // Puts the first waiting question on the card.
    void askNext();

    std::optional<Question> question_;
    // Questions asked while the card was taken, in the order asked.
    std::deque<Question> waiting_;
    std::optional<core::CancellationToken> job_;
    // Cancelled with the assistant: requests nobody waits for end with it.
    core::CancellationToken lifetime_;
    std::optional<QString> runID_;
    QHash<QString, QString> files_;
    std::optional<QSize> imageSize_;
    std::optional<ZiboAssistantAttachment> sharedScreen_;
    std::function<void(bool)> auxiliaryPresenter_;
    PerformLocalCommand localCommands_;
};

}  // namespace tavlo::assistant
