#include "assistant/ToolTable.h"

#include <QFileInfo>
#include <QHash>

#include "assistant/AssistantError.h"
#include "assistant/ToolArguments.h"
#include "assistant/ToolHandlers.h"
#include "core/Clock.h"
#include "core/Localization.h"
#include "server/ServerError.h"

namespace tavlo::assistant {
namespace tools {

void refuse(const char* turkish) {
    throw AssistantError::worded(turkish);
}

void refuse(const char* turkish, const QString& argument) {
    throw AssistantError::worded(turkish, argument);
}

void refuse(const QString& text) {
    throw AssistantError(text);
}

QCoro::Task<bool> approved(const ToolCall& tool, QString title, QString detail) {
    co_return co_await alive(tool.assistant).approved(std::move(title), std::move(detail), tool.run.cancellation);
}

QCoro::Task<> pause(const ToolCall& tool, std::chrono::milliseconds delay) {
    const bool slept =
        co_await core::sleep(alive(tool.assistant).environment().scheduler, delay, tool.run.cancellation);
    if (!slept) throw server::CancelledError();
}

void setText(const ToolCall& tool, const QString& text) {
    tool.output.insert(QStringLiteral("text"), text);
}

QString foundFile(const ToolCall& tool) {
    ZiboAssistant& assistant = alive(tool.assistant);
    const auto id = stringArgument(tool.arguments, QStringLiteral("id"));
    const auto path = id ? assistant.fileForId(*id) : std::nullopt;
    if (!path || !assistant.isAllowed(*path)) refuse("Dosya arama sonuçlarında yok.");
    return *path;
}

}  // namespace tools

QCoro::Task<> runTool(const QPointer<ZiboAssistant>& assistant, const ZiboAssistantCall& call,
                      const QJsonObject& arguments, QJsonObject& output, const RunValues& run) {
    using Handler = QCoro::Task<> (*)(tools::ToolCall);
    static const QHash<QString, Handler> handlers{
        {QStringLiteral("capture_screen"), tools::captureScreen},
        {QStringLiteral("search_files"), tools::searchFiles},
        {QStringLiteral("search_personal"), tools::searchPersonal},
        {QStringLiteral("search_drawer"), tools::searchDrawer},
        {QStringLiteral("read_file"), tools::readFile},
        {QStringLiteral("open_file"), tools::openFile},
        {QStringLiteral("read_ui"), tools::readUI},
        {QStringLiteral("ui_action"), tools::uiAction},
        {QStringLiteral("search_mail"), tools::searchMail},
        {QStringLiteral("open_folder"), tools::openFolder},
        {QStringLiteral("open_url"), tools::openUrl},
        {QStringLiteral("local_command"), tools::localCommand},
        {QStringLiteral("computer"), tools::computer},
    };
    const Handler handler = handlers.value(call.name, nullptr);
    if (!handler) tools::refuse("Desteklenmeyen araç.");
    co_await handler(tools::ToolCall{assistant, call, arguments, output, run});
}

}  // namespace tavlo::assistant
