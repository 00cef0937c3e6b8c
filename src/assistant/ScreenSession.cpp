#include "assistant/ScreenSession.h"

#include "assistant/ZiboAssistant.h"

namespace tavlo::assistant {

bool AssistantScreenSession::screenEnabled() const {
    return assistant_().screenEnabled();
}

bool AssistantScreenSession::computerEnabled() const {
    return assistant_().computerEnabled();
}

QCoro::Task<bool> AssistantScreenSession::approved(QString title, QString detail,
                                                   core::CancellationToken cancellation) {
    co_return co_await assistant_().approved(std::move(title), std::move(detail), std::move(cancellation));
}

}  // namespace tavlo::assistant
