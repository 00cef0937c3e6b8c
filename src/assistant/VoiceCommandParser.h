#pragma once

#include "assistant/LocalCommands.h"

namespace tavlo::assistant {

// The voice hub's own command rules (voice::MokuVoiceCommand::parse); the
// command keeps its JSON members for the handler.
class VoiceCommandParser : public LocalCommandParser {
public:
    LocalCommand parse(const QByteArray& json) const override;
};

}  // namespace tavlo::assistant
