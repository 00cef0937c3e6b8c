#include "platform/linux/QtSpeechSynthesizer.h"

#include <QVoice>
#include <algorithm>
#include <cmath>

namespace tavlo::platform {
namespace {

// QTextToSpeech takes rate and pitch from -1 to 1 around the engine's default;
// a factor of 2 is one full step up, of 0.5 one full step down.
double qtAdjustment(double factor) {
    return std::clamp(std::log2(factor), -1.0, 1.0);
}

}  // namespace

QtSpeechSynthesizer::QtSpeechSynthesizer(const QString& engine, QObject* parent)
    : SpeechSynthesizer(parent), engineName_(engine) {}

QTextToSpeech& QtSpeechSynthesizer::engine() {
    if (speech_) return *speech_;
    speech_ = std::make_unique<QTextToSpeech>(engineName_);
    connect(speech_.get(), &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        if (state == QTextToSpeech::Speaking) started_ = true;
        // A late "ready" of the utterance that say() stopped comes before the new one starts.
        const bool ended = (state == QTextToSpeech::Ready && started_) || state == QTextToSpeech::Error;
        if (!ended) return;
        started_ = false;
        if (const std::optional<int> tag = std::exchange(tag_, std::nullopt)) emit finished(*tag);
    });
    return *speech_;
}

QtSpeechSynthesizer& QtSpeechSynthesizer::shared() {
    static QtSpeechSynthesizer synthesizer;
    return synthesizer;
}

QList<SpeechSynthesizer::Voice> QtSpeechSynthesizer::voices() {
    if (voices_) return *voices_;
    QTextToSpeech& speech = engine();
    QList<Voice> voices;
    const QLocale current = speech.locale();
    for (const QLocale& locale : speech.availableLocales()) {
        speech.setLocale(locale);
        for (const QVoice& voice : speech.availableVoices()) {
            voices.append(Voice{voice.name(), locale.bcp47Name(), 0});
        }
    }
    speech.setLocale(current);
    voices_ = voices;
    return voices;
}

void QtSpeechSynthesizer::say(const Utterance& utterance) {
    QTextToSpeech& speech = engine();
    speech.stop();
    speech.setLocale(QLocale(utterance.voice ? utterance.voice->language : utterance.language));
    if (utterance.voice) {
        for (const QVoice& voice : speech.availableVoices()) {
            if (voice.name() == utterance.voice->name) {
                speech.setVoice(voice);
                break;
            }
        }
    }
    speech.setRate(qtAdjustment(utterance.rate));
    speech.setPitch(qtAdjustment(utterance.pitch));
    tag_ = utterance.tag;
    started_ = false;
    speech.say(utterance.text);
}

void QtSpeechSynthesizer::stop() {
    if (speech_) speech_->stop();
}

}  // namespace tavlo::platform
