#pragma once

#include <QCoro/QCoroTask>
#include <QIcon>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QObject;

namespace tavlo::platform {

// A program with windows on the desktop.
struct RunningApplication {
    qint64 pid = 0;
    // The desktop entry it was started from, when known.
    std::optional<QString> desktopFilePath;
    QList<quint32> windows;
};

// What the launcher asks of the desktop: opening files, addresses and
// applications, and the icons that stand for them.
class Workspace {
public:
    enum class Symbol { Globe, QuestionMark, Link, TextLines, Document };

    // How an opening ended: an application took the address; no application
    // that opens its kind was found; or one was found and none of those found
    // took it (or the file is missing).
    enum class Opening { Opened, NoApplication, Failed };

    virtual ~Workspace() = default;

    // Opens an address or a file with the application the desktop would pick
    // for it, and calls `completion` once on the main thread with how it
    // ended; one that ends with an error at once hands the address to the
    // next, and the opening fails when none is left. Dropped once `context`,
    // when given, is destroyed.
    virtual void open(const QUrl& url, QObject* context, std::function<void(Opening)> completion) = 0;
    // The same, told only whether an application took the address.
    void openUrl(const QUrl& url, QObject* context, std::function<void(bool)> completion) {
        open(url, context, tellingTaken(std::move(completion)));
    }
    // What a button that opens something uses: `failed` is called once when no application took the address,
    // whether that is known at once or only when the opener ends with an error moments after its start, so the
    // place where the user asked can say so. Dropped once `context`, when given, is destroyed.
    void openUrlTellingFailure(const QUrl& url, QObject* context, std::function<void()> failed) {
        openUrl(url, context, [failed = std::move(failed)](bool opened) {
            if (!opened) failed();
        });
    }
    // What a coroutine that opens something awaits before it answers: whether an application took the address,
    // told only once an opener that ends with an error moments after its start has had the time to.
    QCoro::Task<bool> opened(QUrl url);

    // Brings the application of the desktop entry forward when one of its
    // windows is open, and otherwise starts it, detached. Calls `completion`
    // once on the main thread with whether the application now runs, unless
    // `context` has been destroyed by then.
    virtual void openApplication(const QString& desktopFilePath, QObject* context,
                                 std::function<void(bool)> completion) = 0;

    // Starts the application of the desktop entry with the address, detached.
    // Calls `completion` once on the main thread with whether it started,
    // unless `context` has been destroyed by then.
    virtual void openUrlWithApplication(const QUrl& url, const QString& desktopFilePath, QObject* context,
                                        std::function<void(bool)> completion) = 0;
    // The same awaited, as opened() is.
    QCoro::Task<bool> openedWith(QUrl url, QString desktopFilePath);

    // Shows the application's windows again and brings them to the front.
    virtual void activate(const RunningApplication& application) = 0;

    // Shows the files selected in the file manager; where no file manager
    // answers, opens the folder of the first one. Calls `completion`, when
    // given, once on the main thread with how that ended, unless `context` has
    // been destroyed by then.
    virtual void showFiles(const QList<QUrl>& files, QObject* context, std::function<void(Opening)> completion) = 0;
    // The same, told only whether the files or their folder were shown.
    void reveal(const QList<QUrl>& files, QObject* context, std::function<void(bool)> completion) {
        showFiles(files, context, tellingTaken(std::move(completion)));
    }
    void reveal(const QList<QUrl>& files) { showFiles(files, nullptr, {}); }

    // Null icons when nothing fits.
    virtual QIcon applicationIcon(const QString& desktopFilePath) = 0;
    virtual QIcon fileIcon(const QString& path) = 0;
    virtual QIcon symbolIcon(Symbol symbol) = 0;

private:
    static std::function<void(Opening)> tellingTaken(std::function<void(bool)> completion);
};

// What the user is told where a folder they asked to see was not shown.
QString folderNotShownText(Workspace::Opening opening);

}  // namespace tavlo::platform
