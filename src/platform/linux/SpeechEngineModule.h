#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/SpeechSynthesizer.h"

namespace tavlo::platform {

// One speech engine, made at its first use. Main thread.
class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;
    virtual QList<SpeechSynthesizer::Voice> voices() = 0;
    virtual void say(const SpeechSynthesizer::Utterance& utterance) = 0;
    virtual void stop() = 0;
};

// The computer's voice through Qt TextToSpeech, which the module
// tavlo-speech-qt offers, so that its library loads the first time the
// program speaks, not at every start.
class SpeechEngineModule {
public:
    static inline const QString moduleName = QStringLiteral("tavlo-speech-qt");

    virtual ~SpeechEngineModule() = default;
    // speech-dispatcher when `name` is empty; `finished` gets the tag of each
    // utterance that ended, whether spoken out, stopped or failed.
    virtual std::unique_ptr<SpeechEngine> engine(const QString& name, std::function<void(int)> finished) = 0;
};

// The module's instance, loading it on the first call; null when it cannot be
// loaded, with the reason logged.
SpeechEngineModule* loadedSpeechEngines();

}  // namespace tavlo::platform
