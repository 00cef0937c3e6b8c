#pragma once

#include "assistant/LocalCommands.h"

namespace tavlo::core {
class Clock;
}

namespace tavlo::assistant {

// The voice hub's own command rules (voice::MokuVoiceCommand::parse); the
// command keeps its JSON members for the handler. Calendar questions are read
// relative to `clock`'s day.
class VoiceCommandParser : public LocalCommandParser {
public:
    explicit VoiceCommandParser(const core::Clock& clock) : clock_(clock) {}
    LocalCommand parse(const QByteArray& json) const override;

private:
    const core::Clock& clock_;
};

}  // namespace tavlo::assistant
