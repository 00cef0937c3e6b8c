#pragma once

#include "core/FeatureError.h"
#include "core/Localization.h"

namespace tavlo::assistant {

// A step of the assistant (a tool, an attachment) that refused or failed, with
// the text the chat reads and, where it was worded from the localisation
// table, the same text in English for the model.
class AssistantError : public core::FeatureError {
public:
    explicit AssistantError(QString message) : FeatureError(message), english_(std::move(message)) {}
    AssistantError(QString message, QString english) : FeatureError(std::move(message)), english_(std::move(english)) {}

    // From the table's Turkish text, its %1, %2... filled with `arguments` in both languages.
    template <typename... Arguments>
    static AssistantError worded(const char* turkish, const Arguments&... arguments) {
        if constexpr (sizeof...(Arguments) == 0) {
            return {core::localized(turkish), core::englishText(turkish)};
        } else {
            return {core::localized(turkish).arg(arguments...), core::englishText(turkish).arg(arguments...)};
        }
    }

    // What the model reads after "Tool failed: ".
    const QString& english() const { return english_; }

private:
    QString english_;
};

// A tool that did part of its work before it stopped: its English text says what was done and what was not, and
// the model reads it as it stands, without the "Tool failed: " that would tell it nothing was done.
class PartlyDoneError : public AssistantError {
public:
    using AssistantError::AssistantError;
};

}  // namespace tavlo::assistant
