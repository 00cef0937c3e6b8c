#pragma once

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>
#include <stdexcept>

#include "core/Cancellation.h"

namespace tavlo::voice::live {

// A tool's failure, with the text the model is told.
class LiveToolFailure : public std::runtime_error {
public:
    explicit LiveToolFailure(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// What the model's tools use outside the conversation: the assistant's tools
// and approval gate, its runs for delegated tasks, the local command handler,
// memories, the meeting's notes, the installed applications and the screen
// glow. The shell serves it (app::ShellLiveTools); tests use fakes.
class LiveTools {
public:
    struct Picture {
        QString name;
        QString mimeType;
        QString base64;
    };
    struct Browser {
        QString name;
        QString desktopFilePath;
    };

    virtual ~LiveTools() = default;

    // The user's screen-help switch.
    virtual bool screenEnabled() const = 0;
    // True at once while steps run without asking; else the user's answer,
    // false once `cancellation` fires.
    virtual QCoro::Task<bool> approved(QString title, QString detail, core::CancellationToken cancellation) = 0;
    // The front window as a JPEG; throws LiveToolFailure when it cannot be taken.
    virtual QCoro::Task<Picture> capture() = 0;
    // The front application is a password manager, whose windows are never pictured.
    virtual bool frontIsPrivate() const = 0;

    virtual QCoro::Task<QString> readUI(int limit) = 0;
    virtual QCoro::Task<QString> uiAction(qint64 id, QString action, QString text, bool submit, QString name,
                                          core::CancellationToken cancellation) = 0;
    virtual QCoro::Task<QString> pressKeys(QString keys, core::CancellationToken cancellation) = 0;
    virtual QCoro::Task<QString> scroll(bool down, int pages) = 0;
    virtual QCoro::Task<QString> searchMail(QString query) = 0;

    // A named user folder ("downloads", "desktop", …).
    virtual std::optional<QString> namedFolder(const QString& word) const = 0;
    // False when no application took the folder, also when its opener ended with an error moments after its start.
    virtual QCoro::Task<bool> openFolder(QString path) = 0;
    // The named browser, else the preferred one; nothing means the system default.
    virtual std::optional<Browser> chooseBrowser(const std::optional<QString>& name) = 0;
    // With the browser's desktop entry, else the default https handler; false as openFolder() is.
    virtual QCoro::Task<bool> openUrl(QUrl url, std::optional<Browser> browser) = 0;

    // The assistant's run with the chat hub's local command handler; it
    // answers through exactly one of the two callbacks, on the main thread.
    virtual void runAssistant(QString message, std::function<void()> cancelled,
                              std::function<void(QString)> completion) = 0;
    // Hands the command (the hub parser's JSON form) to the local command
    // handler, which answers exactly once through `reply`, from any thread.
    // False when no handler is installed or the parser rejects the command.
    virtual bool performLocalCommand(const QJsonObject& command, std::function<void(QString)> reply) = 0;

    // Saves a memory; false with the store's error text, when it has one.
    virtual QCoro::Task<bool> remember(QString text) = 0;
    virtual std::optional<QString> memoryError() const = 0;
    // Adds a line to the running meeting's notes; false when no meeting runs.
    virtual bool appendMeetingNote(const QString& text) = 0;
    // The installed applications' names, in the catalogue's order.
    virtual QStringList installedApplications() const = 0;

    // The glow around the main screen for the conversation, and its end.
    virtual void beginConversationGlow() = 0;
    virtual void endScreenGlow() = 0;
};

}  // namespace tavlo::voice::live
