#pragma once

#include <functional>

#include "assistant/PlaceholderTools.h"
#include "assistant/tools/ScreenTools.h"

namespace tavlo::assistant {

class ZiboAssistant;

// The assistant tools as far as they are built: the screen tools read and
// operate the target window; everything else is still a placeholder.
class ScreenToolSet : public PlaceholderTools {
public:
    explicit ScreenToolSet(tools::ScreenTools& screen) : screen_(screen) {}

    QCoro::Task<QString> readUI(int limit) override { return screen_.readUI(limit); }
    QCoro::Task<QString> uiAction(int id, QString action, QString text, bool submit, QString name) override {
        return screen_.uiAction(id, std::move(action), std::move(text), submit, std::move(name));
    }

private:
    tools::ScreenTools& screen_;
};

// The screen tools' view of the assistant: its switches and its approvals.
// The assistant is looked up at each use, since it is made after its tools.
class AssistantScreenSession : public tools::ScreenSession {
public:
    explicit AssistantScreenSession(std::function<ZiboAssistant*()> assistant) : assistant_(std::move(assistant)) {}

    bool screenEnabled() const override;
    bool computerEnabled() const override;
    QCoro::Task<bool> approved(QString title, QString detail) override;

private:
    std::function<ZiboAssistant*()> assistant_;
};

}  // namespace tavlo::assistant
