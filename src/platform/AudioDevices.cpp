#include "platform/AudioDevices.h"

#include "core/OptionalModule.h"

namespace tavlo::platform {

AudioDevices* loadedAudioDevices() {
    static core::OptionalModule module(AudioDevices::moduleName);
    using Entry = AudioDevices* (*)();
    const auto entry = reinterpret_cast<Entry>(module.entry("tavlo_audio_devices"));
    return entry ? entry() : nullptr;
}

}  // namespace tavlo::platform
