#include "platform/linux/LinuxWorkspace.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>
#include <QStandardPaths>
#include <QThreadPool>

#include <variant>

#include "core/Logging.h"
#include "core/ProcessTime.h"
#include "platform/ApplicationEntries.h"
#include "platform/ApplicationFolders.h"
#include "platform/ApplicationWindows.h"
#include "platform/BackgroundWork.h"
#include "platform/DesktopEntry.h"
#include "platform/EntryLanguages.h"
#include "platform/linux/JudgedStart.h"
#include "platform/linux/X11DesktopWindows.h"

namespace tavlo::platform {
namespace {

// The topmost window of the application, or 0.
quint32 openWindowOf(const X11DesktopWindows& display, const ApplicationIdentity& identity) {
    const QList<X11DesktopWindows::ClientWindow> windows = display.clientWindows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        if (windowBelongsTo(windowOwner(it->instance, it->windowClass, it->pid), identity)) return it->id;
    }
    return 0;
}

// A program that wants a terminal gets one: Debian's x-terminal-emulator
// takes the command after "-e".
std::optional<QStringList> inTerminal(const QStringList& command) {
    const QString terminal = QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
    if (terminal.isEmpty()) return std::nullopt;
    return QStringList{terminal, QStringLiteral("-e")} + command;
}

constexpr int kActivationTimeoutMs = 25000;

// Asks the application to start or come forward through D-Bus activation: its
// bus name is its desktop id, its object path that id with "/" for "." and "_" for "-".
bool activateOverDBus(const QString& desktopFilePath) {
    QString id = QFileInfo(desktopFilePath).fileName();
    if (id.endsWith(QStringLiteral(".desktop"))) id.chop(8);
    QString path = u'/' + id;
    path.replace(u'.', u'/').replace(u'-', u'_');
    QDBusMessage call = QDBusMessage::createMethodCall(id, path, QStringLiteral("org.freedesktop.Application"),
                                                       QStringLiteral("Activate"));
    call << QVariantMap();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kActivationTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        qCWarning(lcLauncher) << "D-Bus activation of" << id << "failed:" << reply.errorMessage();
        return false;
    }
    return true;
}

// The entry of an application, or nothing with the reason logged.
std::optional<DesktopEntry> applicationEntry(const QString& desktopFilePath) {
    QString error;
    auto entry = DesktopEntry::load(desktopFilePath, &error);
    if (!entry) {
        qCWarning(lcLauncher) << "Cannot read" << desktopFilePath << error;
        return std::nullopt;
    }
    // Links and folder entries carry no program of their own to start.
    if (entry->type() != u"Application") {
        qCWarning(lcLauncher) << desktopFilePath << "is no application";
        return std::nullopt;
    }
    return entry;
}

// The program and arguments that start the entry's application with `urls`.
std::optional<QStringList> launchCommand(const DesktopEntry& entry, const QString& desktopFilePath,
                                         const QStringList& languages, const QList<QUrl>& urls) {
    ExecContext context;
    context.urls = urls;
    context.icon = entry.string(QStringLiteral("Icon")).value_or(QString());
    context.localizedName = entry.localeString(QStringLiteral("Name"), languages).value_or(QString());
    context.desktopFilePath = desktopFilePath;
    QString error;
    const auto command = expandExec(entry.string(QStringLiteral("Exec")).value_or(QString()), context, &error);
    if (!command) qCWarning(lcLauncher) << "Cannot run" << desktopFilePath << error;
    return command;
}

// How the entry's command starts: in a terminal when the entry asks for one, in the folder it names.
struct Start {
    QStringList command;
    QString workingDirectory;
};

std::optional<Start> startOf(const DesktopEntry& entry, const QString& desktopFilePath, const QStringList& command) {
    const auto started = entry.boolean(QStringLiteral("Terminal")).value_or(false) ? inTerminal(command) : command;
    if (!started) {
        qCWarning(lcLauncher) << "No terminal for" << desktopFilePath;
        return std::nullopt;
    }
    return Start{*started, entry.string(QStringLiteral("Path")).value_or(QString())};
}

// Runs on a worker: X11 round trips and D-Bus calls may stall. Whether the application came forward, or how to start
// it, which the main thread does and follows.
std::variant<bool, Start> openOrActivate(const QString& desktopFilePath, const QStringList& languages) {
    const auto entry = applicationEntry(desktopFilePath);
    if (!entry) return false;
    if (entry->boolean(QStringLiteral("DBusActivatable")).value_or(false)) {
        if (activateOverDBus(desktopFilePath)) return true;
        if (entry->string(QStringLiteral("Exec")).value_or(QString()).isEmpty())
            return false;  // nothing else starts it
    }
    const auto command = launchCommand(*entry, desktopFilePath, languages, {});
    if (!command) return false;
    if (const auto display = X11DesktopWindows::connect()) {
        if (const quint32 window = openWindowOf(*display, applicationIdentity(*entry, desktopFilePath, *command))) {
            display->activate(window);
            return true;
        }
    }
    if (auto start = startOf(*entry, desktopFilePath, *command)) return std::move(*start);
    return false;
}

// How the application starts with the address as its argument, so that a running one hands it to its open window.
std::optional<Start> startWith(const QUrl& url, const QString& desktopFilePath, const QStringList& languages) {
    const auto entry = applicationEntry(desktopFilePath);
    if (!entry) return std::nullopt;
    const auto command = launchCommand(*entry, desktopFilePath, languages, {url});
    if (!command) return std::nullopt;
    return startOf(*entry, desktopFilePath, *command);
}

// A completion that is dropped once its context, when it has one, is destroyed.
template <typename Verdict>
std::function<void(Verdict)> guarded(QObject* context, std::function<void(Verdict)> completion) {
    return [guard = QPointer<QObject>(context), watched = context != nullptr,
            completion = std::move(completion)](Verdict done) {
        if (completion && (!watched || guard)) completion(done);
    };
}

// The D-Bus answers that say no file manager offers to show items: no bus, no owner of the name, or an owner
// without the call. Any other error came from a file manager that was found.
bool noneAnswers(const QDBusError& error) {
    switch (error.type()) {
        case QDBusError::ServiceUnknown:
        case QDBusError::NoServer:
        case QDBusError::Disconnected:
        case QDBusError::UnknownObject:
        case QDBusError::UnknownInterface:
        case QDBusError::UnknownMethod:
            return true;
        default:
            return error.name() == u"org.freedesktop.DBus.Error.NameHasNoOwner";
    }
}

// The content type the desktop picks an opener by: a folder's, which needs no MIME database (a session may see
// none in its data folders), a file's own, else the scheme's.
QString contentTypeOf(const QUrl& url) {
    if (!url.isLocalFile()) return QStringLiteral("x-scheme-handler/") + url.scheme().toLower();
    const QFileInfo file(url.toLocalFile());
    if (file.isDir()) return QStringLiteral("inode/directory");
    return QMimeDatabase().mimeTypeForFile(file).name();
}

// Some themes (Adwaita among them) draw these only in their symbolic form.
QIcon themeIconOrSymbolic(const QString& name) {
    return QIcon::fromTheme(name, QIcon::fromTheme(name + QStringLiteral("-symbolic")));
}

// The applications that open an address, the desktop's choice first, and how its opening ends when there are none.
struct Openers {
    QList<ApplicationFile> handlers;
    Workspace::Opening withoutOne = Workspace::Opening::NoApplication;
};

// Runs on a worker: the desktop's entries are read again whenever they changed, and a file's type may be read
// from its content. None for a missing file: asked of the opener itself it would only show the opener's own
// complaint, if any, so that opening has failed rather than found no application.
Openers openersOf(const QUrl& url, const ApplicationFolders& folders, const QStringList& desktops,
                  KeptAssociations& associations) {
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
        qCWarning(lcLauncher) << "Nothing to open at" << url.toLocalFile();
        return {{}, Workspace::Opening::Failed};
    }
    const QString type = contentTypeOf(url);
    Openers openers{handlersOf(type, folders, *associations.current(folders, desktops))};
    if (openers.handlers.isEmpty()) qCWarning(lcLauncher) << "No application opens" << type;
    return openers;
}

}  // namespace

LinuxWorkspace::LinuxWorkspace(core::Scheduler& scheduler, std::chrono::milliseconds patience)
    : scheduler_(scheduler), patience_(patience) {}

LinuxWorkspace& LinuxWorkspace::shared() {
    static LinuxWorkspace workspace(core::processScheduler());
    return workspace;
}

void LinuxWorkspace::open(const QUrl& url, QObject* context, std::function<void(Opening)> completion) {
    // The folders, desktops and languages are read here, from the main thread's environment and preferences.
    runInBackground(
        &lifetime_,
        [url, folders = ApplicationFolders::fromEnvironment(), desktops = currentDesktops(),
         associations = associations_] { return openersOf(url, folders, desktops, *associations); },
        [this, url, languages = preferredEntryLanguages(),
         report = guarded(context, std::move(completion))](const Openers& openers) {
            if (openers.handlers.isEmpty()) return report(openers.withoutOne);
            const auto told = [report](bool took) { report(took ? Opening::Opened : Opening::Failed); };
            if (!startFirstOf(url, openers.handlers, languages, told)) report(Opening::Failed);
        });
}

bool LinuxWorkspace::startFirstOf(const QUrl& url, QList<ApplicationFile> handlers, const QStringList& languages,
                                  const std::function<void(bool)>& told) {
    // The next one is tried where the desktop's choice cannot start, or ends at once with an error.
    while (!handlers.isEmpty()) {
        const QString handler = handlers.takeFirst().path;
        const auto start = startWith(url, handler, languages);
        if (!start) continue;
        const auto verdict = [this, url, handler, handlers, languages, told](bool took) {
            if (took) {
                told(true);
                return;
            }
            qCWarning(lcLauncher) << handler << "did not open" << url.toDisplayString();
            if (!startFirstOf(url, handlers, languages, told)) told(false);
        };
        if (startJudged(start->command, start->workingDirectory, scheduler_, patience_, &lifetime_, verdict))
            return true;
    }
    return false;
}

void LinuxWorkspace::openApplication(const QString& desktopFilePath, QObject* context,
                                     std::function<void(bool)> completion) {
    // The languages are read here: the preferences behind them belong to the main thread.
    runInBackground(
        context,
        [desktopFilePath, languages = preferredEntryLanguages()] { return openOrActivate(desktopFilePath, languages); },
        [this, report = guarded(context, std::move(completion))](const std::variant<bool, Start>& opened) {
            if (const bool* done = std::get_if<bool>(&opened)) {
                report(*done);
                return;
            }
            const Start& start = std::get<Start>(opened);
            if (!startJudged(start.command, start.workingDirectory, scheduler_, patience_, &lifetime_, report))
                report(false);
        });
}

void LinuxWorkspace::openUrlWithApplication(const QUrl& url, const QString& desktopFilePath, QObject* context,
                                            std::function<void(bool)> completion) {
    const auto report = guarded(context, std::move(completion));
    const auto start = startWith(url, desktopFilePath, preferredEntryLanguages());
    if (!start || !startJudged(start->command, start->workingDirectory, scheduler_, patience_, &lifetime_, report))
        report(false);
}

void LinuxWorkspace::activate(const RunningApplication& application) {
    // Each activation waits on the X server; the main thread must not.
    QThreadPool::globalInstance()->start([windows = application.windows] {
        const auto display = X11DesktopWindows::connect();
        if (!display) return;
        for (const quint32 window : windows) display->activate(window);
    });
}

QIcon LinuxWorkspace::applicationIcon(const QString& desktopFilePath) {
    const auto entry = DesktopEntry::load(desktopFilePath);
    const QString icon = entry ? entry->string(QStringLiteral("Icon")).value_or(QString()) : QString();
    if (icon.isEmpty()) return {};
    if (QFileInfo(icon).isAbsolute()) return QFileInfo::exists(icon) ? QIcon(icon) : QIcon();
    return QIcon::fromTheme(icon);
}

QIcon LinuxWorkspace::fileIcon(const QString& path) {
    // As the desktop's file managers do: the theme's icon for the file's type, else for its broader type.
    const QFileInfo info(path);
    if (info.isDir()) return QIcon::fromTheme(QStringLiteral("folder"));
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    const QIcon specific = QIcon::fromTheme(type.iconName());
    return specific.isNull() ? QIcon::fromTheme(type.genericIconName()) : specific;
}

void LinuxWorkspace::showFiles(const QList<QUrl>& files, QObject* context, std::function<void(Opening)> completion) {
    const auto report = guarded(context, std::move(completion));
    if (files.isEmpty()) {
        report(Opening::Failed);
        return;
    }
    QStringList uris;
    for (const QUrl& file : files) uris.append(file.toString(QUrl::FullyEncoded));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << uris << QString();
    // Asked without waiting: a file manager started by D-Bus activation can take seconds to answer.
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call));
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(files.first().toLocalFile()).absolutePath());
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, [this, folder, report](QDBusPendingCallWatcher* done) {
            done->deleteLater();
            if (!done->isError()) {
                report(Opening::Opened);
                return;
            }
            qCInfo(lcPlatform) << "No file manager shows items:" << done->error().name() << "- opening the folder";
            // A file manager that answered with an error was found, whatever the folder's opener finds.
            const bool managerFailed = !noneAnswers(done->error());
            open(folder, nullptr, [report, managerFailed](Opening opening) {
                report(managerFailed && opening == Opening::NoApplication ? Opening::Failed : opening);
            });
        });
}

QIcon LinuxWorkspace::symbolIcon(Symbol symbol) {
    switch (symbol) {
        case Symbol::Globe:
            return QIcon::fromTheme(QStringLiteral("applications-internet"));
        case Symbol::QuestionMark:
            return QIcon::fromTheme(QStringLiteral("dialog-question"));
        case Symbol::Link:
            return themeIconOrSymbolic(QStringLiteral("insert-link"));
        case Symbol::TextLines:
            return themeIconOrSymbolic(QStringLiteral("format-justify-left"));
        case Symbol::Document:
            return themeIconOrSymbolic(QStringLiteral("text-x-generic"));
    }
    return {};
}

}  // namespace tavlo::platform
