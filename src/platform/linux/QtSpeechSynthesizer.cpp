#include "platform/linux/QtSpeechSynthesizer.h"

#include "platform/linux/SpeechEngineModule.h"

namespace tavlo::platform {

QtSpeechSynthesizer::QtSpeechSynthesizer(const QString& engine, QObject* parent)
    : SpeechSynthesizer(parent), engineName_(engine) {}

QtSpeechSynthesizer::~QtSpeechSynthesizer() = default;

SpeechEngine* QtSpeechSynthesizer::engine() {
    if (speech_) return speech_.get();
    SpeechEngineModule* engines = loadedSpeechEngines();
    if (!engines) return nullptr;
    speech_ = engines->engine(engineName_, [this](int tag) { emit finished(tag); });
    return speech_.get();
}

QtSpeechSynthesizer& QtSpeechSynthesizer::shared() {
    static QtSpeechSynthesizer synthesizer;
    return synthesizer;
}

QList<SpeechSynthesizer::Voice> QtSpeechSynthesizer::voices() {
    if (voices_) return *voices_;
    SpeechEngine* speech = engine();
    if (!speech) return {};
    voices_ = speech->voices();
    return *voices_;
}

void QtSpeechSynthesizer::say(const Utterance& utterance) {
    if (SpeechEngine* speech = engine()) {
        speech->say(utterance);
        return;
    }
    // Whoever waits for the utterance goes on, as after a failed one; the engine's signals come later too.
    QMetaObject::invokeMethod(
        this, [this, tag = utterance.tag] { emit finished(tag); }, Qt::QueuedConnection);
}

void QtSpeechSynthesizer::stop() {
    if (speech_) speech_->stop();
}

}  // namespace tavlo::platform
