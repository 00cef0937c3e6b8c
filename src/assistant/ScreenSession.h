#pragma once

#include <functional>

#include "assistant/tools/ScreenTools.h"

namespace tavlo::assistant {

class ZiboAssistant;

// The screen tools' view of the assistant: its switches and its approvals.
// The assistant is looked up at each use, since it is made after its tools.
class AssistantScreenSession : public tools::ScreenSession {
public:
    explicit AssistantScreenSession(std::function<ZiboAssistant&()> assistant) : assistant_(std::move(assistant)) {}

    bool screenEnabled() const override;
    bool computerEnabled() const override;
    QCoro::Task<bool> approved(QString title, QString detail, core::CancellationToken cancellation) override;

private:
    std::function<ZiboAssistant&()> assistant_;
};

}  // namespace tavlo::assistant
