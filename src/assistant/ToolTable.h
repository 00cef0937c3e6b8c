#pragma once

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPointer>

#include "assistant/RunLoop.h"
#include "assistant/ZiboAssistantResponse.h"

namespace tavlo::assistant {

// Runs the tool that `call` names (compared exactly) with its argument map,
// filling "text" and, for captures and read files, "image" of `output`.
// Throws with a text for the model when the tool fails or refuses; a
// declined approval is an ordinary English output.
QCoro::Task<> runTool(const QPointer<ZiboAssistant>& assistant, const ZiboAssistantCall& call,
                      const QJsonObject& arguments, QJsonObject& output, const RunValues& run);

}  // namespace tavlo::assistant
