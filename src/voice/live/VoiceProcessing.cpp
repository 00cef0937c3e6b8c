#include "voice/live/VoiceProcessing.h"

#include "core/OptionalModule.h"
#include "voice/live/LiveError.h"

namespace tavlo::voice::live {

VoiceProcessing& loadedVoiceProcessing() {
    static core::OptionalModule module(VoiceProcessing::moduleName);
    using Entry = VoiceProcessing* (*)();
    const auto entry = reinterpret_cast<Entry>(module.entry("tavlo_voice_processing"));
    if (!entry) throw LiveError(core::missingModuleText(VoiceProcessing::moduleName));
    return *entry();
}

}  // namespace tavlo::voice::live
