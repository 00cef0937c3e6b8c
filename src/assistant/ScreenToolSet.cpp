#include "assistant/ScreenToolSet.h"

#include "assistant/ZiboAssistant.h"

namespace tavlo::assistant {

bool AssistantScreenSession::screenEnabled() const {
    const ZiboAssistant* assistant = assistant_();
    return assistant != nullptr && assistant->screenEnabled();
}

bool AssistantScreenSession::computerEnabled() const {
    const ZiboAssistant* assistant = assistant_();
    return assistant != nullptr && assistant->computerEnabled();
}

QCoro::Task<bool> AssistantScreenSession::approved(QString title, QString detail) {
    ZiboAssistant* assistant = assistant_();
    if (assistant == nullptr) co_return false;
    co_return co_await assistant->approved(std::move(title), std::move(detail));
}

}  // namespace tavlo::assistant
