#include "assistant/VoiceCommandParser.h"

#include <stdexcept>

#include "core/Clock.h"
#include "core/StrictJson.h"
#include "server/MokuBrainError.h"
#include "voice/MokuVoiceCommand.h"

namespace tavlo::assistant {

LocalCommand VoiceCommandParser::parse(const QByteArray& json) const {
    try {
        voice::MokuVoiceCommand::parse(json, clock_.now());
    } catch (const server::MokuBrainError&) {
        // The model reads this text as the tool's result.
        throw std::runtime_error("The local command is not valid.");
    }
    return LocalCommand{core::requireObject(core::parseJsonStrict(json))};
}

}  // namespace tavlo::assistant
