#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

#include "assistant/LocalCommands.h"
#include "assistant/ZiboAssistant.h"
#include "assistant/ZiboAssistantAttachment.h"
#include "core/Cancellation.h"

namespace tavlo::assistant {

// The run acts on the start reply and on at most this many step replies.
inline constexpr int kStepReplyLimit = 13;

// What run() fixes for the whole run.
struct RunValues {
    QString requestId;
    QString message;
    QList<ZiboAssistantAttachment> attachments;
    bool computer = false;
    bool voice = false;
    ZiboAssistant::Completion completion;
    PerformLocalCommand perform;
    std::function<void()> cancelled;
    core::CancellationToken cancellation;
};

// Thrown inside a run whose assistant was destroyed; the run then ends without a word.
class AssistantGone : public std::exception {
public:
    const char* what() const noexcept override { return "assistant gone"; }
};

// The assistant, or AssistantGone.
ZiboAssistant& alive(const QPointer<ZiboAssistant>& assistant);

// One run: the start request, every call of each reply in order, step
// requests with their outputs, until a reply without calls, the step limit,
// a failure or cancellation. Ends in exactly one callback.
QCoro::Task<> runAssistantRequest(QPointer<ZiboAssistant> assistant, RunValues values);

}  // namespace tavlo::assistant
