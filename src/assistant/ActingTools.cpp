// The tools that change something: opening files, folders and pages,
// operating controls, computer steps and local commands.
#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMimeDatabase>
#include <QUrl>
#include <algorithm>

#include "assistant/LocalCommands.h"
#include "assistant/ToolArguments.h"
#include "assistant/ToolHandlers.h"
#include "assistant/ToolLabels.h"
#include "core/Localization.h"
#include "core/OneShot.h"
#include "platform/Workspace.h"
#include "server/ServerError.h"

namespace tavlo::assistant::tools {
namespace {

using namespace std::chrono_literals;

// Types a desktop's opener may run, or hand to a runner (Wine, Java, an
// AppImage launcher), instead of showing them.
bool isProgramType(const QMimeType& type) {
    static const QStringList programs{
        QStringLiteral("application/x-desktop"),
        QStringLiteral("application/x-executable"),  // shell scripts and AppImages inherit it
        QStringLiteral("application/x-pie-executable"),
        QStringLiteral("application/x-sharedlib"),
        QStringLiteral("application/vnd.appimage"),
        QStringLiteral("application/x-iso9660-appimage"),
        QStringLiteral("application/x-ms-dos-executable"),
        QStringLiteral("application/x-msdownload"),
        QStringLiteral("application/vnd.microsoft.portable-executable"),
        QStringLiteral("application/x-msi"),
        QStringLiteral("application/x-ms-shortcut"),
        QStringLiteral("application/x-bat"),
        QStringLiteral("application/x-java-archive"),
    };
    return std::any_of(programs.cbegin(), programs.cend(),
                       [&type](const QString& program) { return type.inherits(program); });
}

// A file found by a search is opened only when the opener would show it. Its
// name decides the type as the opener sees it; the executable bit alone does
// not count, since every file on a FAT or NTFS stick carries it, but where it
// is set the content must not be a program either.
bool wouldRunAsProgram(const QString& path) {
    const QFileInfo file(QFileInfo(path).canonicalFilePath());
    if (file.isDir()) return false;
    if (file.suffix().compare(u"desktop", Qt::CaseInsensitive) == 0) return true;
    const QMimeDatabase types;
    if (isProgramType(types.mimeTypeForFile(file))) return true;
    return file.isExecutable() && isProgramType(types.mimeTypeForFile(file, QMimeDatabase::MatchContent));
}

// Waits for the one reply of the local command handler; a cancelled run stops waiting.
QCoro::Task<QString> performCommand(const ToolCall& tool, const LocalCommand& command) {
    const core::OneShot<std::optional<QString>> answer;
    const QMetaObject::Connection onCancel =
        tool.run.cancellation.onCancelled(nullptr, [answer] { answer.resolve(std::nullopt); });
    tool.run.perform(command, [answer](QString text) {
        // The handler may answer from any thread, and only its first answer counts.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [answer, text = std::move(text)] { answer.resolve(text); },
            Qt::QueuedConnection);
    });
    const std::optional<QString> reply = co_await answer;
    QObject::disconnect(onCancel);
    if (!reply) throw server::CancelledError();
    co_return *reply;
}

// The command object the voice hub's parser reads: arguments as they came.
QJsonObject commandObject(const QJsonObject& arguments) {
    const auto argumentOr = [&](const QString& key, const QJsonValue& fallback) {
        return arguments.contains(key) ? arguments.value(key) : fallback;
    };
    QJsonObject command{
        {QStringLiteral("action"), argumentOr(QStringLiteral("action"), QString())},
        {QStringLiteral("reply"), QString()},
        {QStringLiteral("target"), argumentOr(QStringLiteral("target"), QString())},
        {QStringLiteral("minutes"), argumentOr(QStringLiteral("minutes"), 0)},
        {QStringLiteral("enabled"), argumentOr(QStringLiteral("enabled"), false)},
    };
    const QJsonValue action = arguments.value(QStringLiteral("action"));
    if (action == QJsonValue(QStringLiteral("create_event")) ||
        action == QJsonValue(QStringLiteral("create_reminder"))) {
        const auto end = stringArgument(arguments, QStringLiteral("end"));
        command.insert(
            QStringLiteral("schedule"),
            QJsonObject{
                {QStringLiteral("title"), stringArgument(arguments, QStringLiteral("title")).value_or(QString())},
                {QStringLiteral("start"), stringArgument(arguments, QStringLiteral("start")).value_or(QString())},
                {QStringLiteral("end"), end ? QJsonValue(*end) : QJsonValue(QJsonValue::Null)}});
    }
    return command;
}

}  // namespace

QCoro::Task<> openFile(ToolCall tool) {
    const QString path = foundFile(tool);
    const QString name = QFileInfo(path).fileName();
    if (wouldRunAsProgram(path)) refuse("%1 bir program; güvenlik için açılmadı.", name);
    const bool yes = co_await approved(tool, core::localized("Dosyayı aç"),
                                       core::localized("%1 varsayılan uygulamasında açılacak.").arg(name));
    if (!yes) {
        setText(tool, QStringLiteral("User declined opening the file. Stop."));
        co_return;
    }
    if (!co_await alive(tool.assistant).environment().workspace.opened(QUrl::fromLocalFile(path))) {
        refuse("%1 açılamadı.", name);
    }
    co_await pause(tool, 900ms);
    setText(tool, QStringLiteral("Opened %1 in its default app. Call capture_screen to see it.").arg(name));
}

QCoro::Task<> openFolder(ToolCall tool) {
    const auto folder =
        alive(tool.assistant)
            .environment()
            .tools.namedFolder(stringArgument(tool.arguments, QStringLiteral("folder")).value_or(QString()));
    if (!folder) refuse("Bu klasörü tanımıyorum.");
    const QString name = QFileInfo(*folder).fileName();
    const bool yes = co_await approved(tool, core::localized("Klasörü aç"),
                                       core::localized("%1 dosya yöneticisinde açılacak.").arg(name));
    if (!yes) {
        setText(tool, QStringLiteral("User declined opening the folder. Stop."));
        co_return;
    }
    if (!co_await alive(tool.assistant).environment().workspace.opened(QUrl::fromLocalFile(*folder))) {
        refuse("%1 açılamadı.", name);
    }
    setText(tool, QStringLiteral("Opened %1 in the file manager.").arg(name));
}

QCoro::Task<> openUrl(ToolCall tool) {
    const auto text = stringArgument(tool.arguments, QStringLiteral("url"));
    const QUrl url(text.value_or(QString()), QUrl::StrictMode);
    if (!text || !url.isValid() || url.scheme().toLower() != u"https" || url.host().isEmpty()) {
        refuse("Yalnızca https ile başlayan web adresleri açılabilir.");
    }
    const QString host = url.host();
    const bool yes =
        co_await approved(tool, core::localized("Sayfayı aç"), core::localized("%1 tarayıcında açılacak.").arg(host));
    if (!yes) {
        setText(tool, QStringLiteral("User declined opening the page. Stop."));
        co_return;
    }
    ZiboAssistant& assistant = alive(tool.assistant);
    const auto browser =
        assistant.environment().tools.chooseBrowser(stringArgument(tool.arguments, QStringLiteral("browser")));
    if (browser) {
        co_await assistant.environment().tools.openInBrowser(url, *browser);
    } else if (!co_await assistant.environment().workspace.opened(url)) {
        refuse("Tarayıcı açılamadı.");
    }
    co_await pause(tool, 1500ms);
    setText(tool, QStringLiteral("Opened %1 in %2. Call capture_screen to see the page.")
                      .arg(host, browser ? browser->name : QStringLiteral("the default browser")));
}

QCoro::Task<> uiAction(ToolCall tool) {
    const QJsonObject& arguments = tool.arguments;
    setText(tool, co_await alive(tool.assistant)
                      .environment()
                      .tools.uiAction(integerArgument(arguments, QStringLiteral("id")).value_or(-1),
                                      stringArgument(arguments, QStringLiteral("action")).value_or(QString()),
                                      stringArgument(arguments, QStringLiteral("text")).value_or(QString()),
                                      booleanArgument(arguments, QStringLiteral("submit")).value_or(false),
                                      stringArgument(arguments, QStringLiteral("name")).value_or(QString()),
                                      tool.run.cancellation));
}

QCoro::Task<> localCommand(ToolCall tool) {
    if (!tool.run.perform) refuse("Yerel araçlar hazır değil.");
    const QByteArray json = QJsonDocument(commandObject(tool.arguments)).toJson(QJsonDocument::Compact);
    const LocalCommand command = alive(tool.assistant).environment().commands.parse(json);
    setText(tool, co_await performCommand(tool, command));
}

QCoro::Task<> computer(ToolCall tool) {
    const ZiboAssistant& assistant = alive(tool.assistant);
    if (!tool.run.computer || !assistant.computerEnabled() || !assistant.screenEnabled()) {
        refuse("Bilgisayarda işlem yapma açık değil.");
    }
    const QList<ZiboComputerAction> actions = tool.call.actions.value_or(QList<ZiboComputerAction>());
    const bool yes = co_await approved(tool, core::localized("Bu adımları uygula"), describeActions(actions));
    if (!yes) {
        setText(tool, QStringLiteral("User denied computer actions. Stop."));
        co_return;
    }
    co_await alive(tool.assistant).environment().tools.execute(actions, tool.run.cancellation);
    const ZiboAssistantAttachment screenshot = co_await alive(tool.assistant).capture();
    tool.output.insert(QStringLiteral("image"), screenshot.body());
    setText(tool, QStringLiteral("Actions executed; inspect the fresh screenshot before claiming success."));
}

}  // namespace tavlo::assistant::tools
