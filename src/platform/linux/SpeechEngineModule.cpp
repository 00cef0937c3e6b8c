#include "platform/linux/SpeechEngineModule.h"

#include "core/OptionalModule.h"

namespace tavlo::platform {

SpeechEngineModule* loadedSpeechEngines() {
    static core::OptionalModule module(SpeechEngineModule::moduleName);
    using Entry = SpeechEngineModule* (*)();
    const auto entry = reinterpret_cast<Entry>(module.entry("tavlo_speech_engines"));
    return entry ? entry() : nullptr;
}

}  // namespace tavlo::platform
