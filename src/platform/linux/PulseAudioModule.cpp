#include "platform/linux/PulseAudioModule.h"

#include "core/Localization.h"
#include "core/OptionalModule.h"

namespace tavlo::platform {

const PulseFailureTexts& pulseFailureTexts() {
    static const PulseFailureTexts texts{
        [] { return core::localized("Ses sunucusuna bağlanılamadı."); },
        [] { return core::localized("Mikrofon veya hoparlör akışı başlatılamadı."); },
        [] { return core::localized("Uygulama sesi alınamadı. Ses sunucusuna bağlanılamadı."); },
    };
    return texts;
}

PulseAudioModule* loadedPulseAudio() {
    static core::OptionalModule module(PulseAudioModule::moduleName);
    using Entry = PulseAudioModule* (*)(const PulseFailureTexts*);
    const auto entry = reinterpret_cast<Entry>(module.entry("tavlo_pulse_audio"));
    return entry ? entry(&pulseFailureTexts()) : nullptr;
}

}  // namespace tavlo::platform
