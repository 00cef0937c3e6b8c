#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

#include "assistant/ZiboAssistantAttachment.h"
#include "assistant/ZiboAssistantResponse.h"
#include "core/Cancellation.h"

namespace tavlo::assistant {

// What the run loop uses of the assistant tools: window capture and reading,
// element actions, synthetic input, the folder, drawer and mail searches,
// named folders, browsers, spoken output and the screen glow. Everything runs
// on the main thread; operations that may fail throw an error with a text for
// the user (a server::ServerError).
class AssistantTools {
public:
    struct Capture {
        ZiboAssistantAttachment image;  // a JPEG named "<application> · Ekran"
        QSize pixelSize;
    };
    struct SearchResult {
        QString text;                   // English, for the model
        QHash<QString, QString> files;  // the fresh id of every reported file → its path
    };
    struct Browser {
        QString name;
        QString desktopFilePath;
    };

    virtual ~AssistantTools() = default;

    // Whether the screen glow is showing now.
    virtual bool screenGlowActive() const = 0;
    // Ends the screen glow; nothing when it is not showing.
    virtual void endScreenGlow() = 0;
    // A JPEG of the target window; the tools remember the window it came from.
    virtual QCoro::Task<Capture> capture() = 0;
    // Forgets the window, process and bounds of the last capture.
    virtual void forgetCapture() = 0;
    // The numbered element list of the target window, or a refusal; never fails.
    virtual QCoro::Task<QString> readUI(int limit) = 0;
    // Asks its own approval unless auto-approval is on, withdrawn when
    // `cancellation` fires; an id outside the latest table is refused; never fails.
    virtual QCoro::Task<QString> uiAction(qint64 id, QString action, QString text, bool submit, QString name,
                                          core::CancellationToken cancellation) = 0;
    // Performs the steps on the target window; a cancelled token stops it between steps.
    virtual QCoro::Task<> execute(QList<ZiboComputerAction> actions, core::CancellationToken cancellation) = 0;

    // Searches only `folders`; with no folders the text asks the user to add one.
    // A cancelled token ends the search early with what it found so far.
    virtual QCoro::Task<SearchResult> search(QString query, QString kind, std::optional<QDateTime> from,
                                             std::optional<QDateTime> to, bool listRootsWhenEmpty, QStringList folders,
                                             core::CancellationToken cancellation) = 0;
    // A date bound from the model's text; nothing when it does not read.
    virtual std::optional<QDateTime> searchDate(const std::optional<QString>& text) const = 0;
    // The drawers' matching items as English text; never fails.
    virtual QString drawerSearch(const QString& query, const QString& kind, const std::optional<QDateTime>& from,
                                 const std::optional<QDateTime>& to) = 0;
    virtual QCoro::Task<QString> searchMail(QString query) = 0;

    // "downloads", "desktop", "documents", "pictures", "movies", "music",
    // "applications", "home" (compared exactly) → the folder, when it exists.
    virtual std::optional<QString> namedFolder(const QString& word) const = 0;
    // The named browser, else the preferred one; nothing means the system default.
    virtual std::optional<Browser> chooseBrowser(const std::optional<QString>& name) = 0;
    virtual QCoro::Task<> openInBrowser(QUrl url, Browser browser) = 0;

    // Stops earlier speech and reads `text` aloud; `completion` comes once when
    // all of it was spoken, never after a later speak() or stopSpeaking(true).
    virtual void speak(const QString& text, std::function<void()> completion) = 0;
    // Ends spoken output at once; `dropCompletion` forgets the pending "spoken" callback unannounced.
    virtual void stopSpeaking(bool dropCompletion) = 0;
};

}  // namespace tavlo::assistant
