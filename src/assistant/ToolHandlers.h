#pragma once

// The handlers behind the tool table, one per tool name.
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <chrono>

#include "assistant/RunLoop.h"
#include "assistant/ZiboAssistantResponse.h"

namespace tavlo::assistant::tools {

// Everything a handler gets: the assistant (check with alive() after each
// await), the call, its argument map, the output to fill and the run's values.
struct ToolCall {
    const QPointer<ZiboAssistant>& assistant;
    const ZiboAssistantCall& call;
    const QJsonObject& arguments;
    QJsonObject& output;
    const RunValues& run;
};

// Throws AssistantError with the localised text.
[[noreturn]] void refuse(const char* turkish);
// The table's Turkish text with its %1 filled in.
[[noreturn]] void refuse(const char* turkish, const QString& argument);
[[noreturn]] void refuse(const QString& text);

// The approval gate for one step of this run.
QCoro::Task<bool> approved(const ToolCall& tool, QString title, QString detail);
// Waits on the assistant's scheduler; throws server::CancelledError when the run is cancelled.
QCoro::Task<> pause(const ToolCall& tool, std::chrono::milliseconds delay);
// Sets the text the model reads back from the call.
void setText(const ToolCall& tool, const QString& text);
// The path behind the call's "id" while it lies inside the search folders.
QString foundFile(const ToolCall& tool);

QCoro::Task<> captureScreen(ToolCall tool);
QCoro::Task<> searchFiles(ToolCall tool);
QCoro::Task<> searchPersonal(ToolCall tool);
QCoro::Task<> searchDrawer(ToolCall tool);
QCoro::Task<> readFile(ToolCall tool);
QCoro::Task<> readUI(ToolCall tool);
QCoro::Task<> searchMail(ToolCall tool);

QCoro::Task<> openFile(ToolCall tool);
QCoro::Task<> openFolder(ToolCall tool);
QCoro::Task<> openUrl(ToolCall tool);
QCoro::Task<> uiAction(ToolCall tool);
QCoro::Task<> localCommand(ToolCall tool);
QCoro::Task<> computer(ToolCall tool);

}  // namespace tavlo::assistant::tools
