// The entry point of the module tavlo-speech-qt (platform/linux/SpeechEngineModule.h).
#include <QTextToSpeech>
#include <QVoice>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/linux/SpeechEngineModule.h"

namespace {

using namespace tavlo::platform;

// QTextToSpeech takes rate and pitch from -1 to 1 around the engine's default;
// a factor of 2 is one full step up, of 0.5 one full step down.
double qtSpeechAdjustment(double factor) {
    return std::clamp(std::log2(factor), -1.0, 1.0);
}

class QtSpeechEngine : public SpeechEngine {
public:
    QtSpeechEngine(const QString& name, std::function<void(int)> finished)
        : speech_(name), finished_(std::move(finished)) {
        QObject::connect(&speech_, &QTextToSpeech::stateChanged, &speech_, [this](QTextToSpeech::State state) {
            if (state == QTextToSpeech::Speaking) started_ = true;
            // A late "ready" of the utterance that say() stopped comes before the new one starts.
            const bool ended = (state == QTextToSpeech::Ready && started_) || state == QTextToSpeech::Error;
            if (!ended) return;
            started_ = false;
            if (const std::optional<int> tag = std::exchange(tag_, std::nullopt)) finished_(*tag);
        });
    }

    QList<SpeechSynthesizer::Voice> voices() override {
        QList<SpeechSynthesizer::Voice> voices;
        const QLocale current = speech_.locale();
        for (const QLocale& locale : speech_.availableLocales()) {
            speech_.setLocale(locale);
            for (const QVoice& voice : speech_.availableVoices()) {
                voices.append(SpeechSynthesizer::Voice{voice.name(), locale.bcp47Name(), 0});
            }
        }
        speech_.setLocale(current);
        return voices;
    }

    void say(const SpeechSynthesizer::Utterance& utterance) override {
        speech_.stop();
        speech_.setLocale(QLocale(utterance.voice ? utterance.voice->language : utterance.language));
        if (utterance.voice) {
            for (const QVoice& voice : speech_.availableVoices()) {
                if (voice.name() == utterance.voice->name) {
                    speech_.setVoice(voice);
                    break;
                }
            }
        }
        speech_.setRate(qtSpeechAdjustment(utterance.rate));
        speech_.setPitch(qtSpeechAdjustment(utterance.pitch));
        tag_ = utterance.tag;
        started_ = false;
        speech_.say(utterance.text);
    }

    void stop() override { speech_.stop(); }

private:
    QTextToSpeech speech_;
    std::function<void(int)> finished_;
    std::optional<int> tag_;  // of the utterance handed to the engine last
    bool started_ = false;    // the engine began speaking it
};

class QtSpeechEngines : public SpeechEngineModule {
public:
    std::unique_ptr<SpeechEngine> engine(const QString& name, std::function<void(int)> finished) override {
        return std::make_unique<QtSpeechEngine>(name, std::move(finished));
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT SpeechEngineModule* tavlo_speech_engines() {
    static QtSpeechEngines engines;
    return &engines;
}
