#include "platform/linux/PulseDuplexAudio.h"

#include "core/OptionalModule.h"
#include "platform/linux/PulseAudioModule.h"

namespace tavlo::platform {

DuplexAudio* PulseDuplexAudio::streams() const {
    std::call_once(made_, [this] {
        if (PulseAudioModule* server = loadedPulseAudio()) streams_ = server->duplexAudio();
        madeStreams_ = streams_.get();
    });
    return streams_.get();
}

std::optional<DuplexAudio::Input> PulseDuplexAudio::defaultInput() const {
    DuplexAudio* loaded = streams();
    return loaded ? loaded->defaultInput() : std::nullopt;
}

void PulseDuplexAudio::open(const Request& request, DuplexAudioClient& client) {
    DuplexAudio* loaded = streams();
    if (!loaded) throw AudioError(core::missingModuleText(PulseAudioModule::moduleName));
    loaded->open(request, client);
}

void PulseDuplexAudio::dropPlayback() {
    // Nothing plays before the streams were made.
    if (DuplexAudio* loaded = madeStreams_.load()) loaded->dropPlayback();
}

void PulseDuplexAudio::close() {
    if (DuplexAudio* loaded = madeStreams_.load()) loaded->close();
}

}  // namespace tavlo::platform
