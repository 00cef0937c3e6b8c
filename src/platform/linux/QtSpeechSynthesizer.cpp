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
    : SpeechSynthesizer(parent), speech_(engine) {
    connect(&speech_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        if (state == QTextToSpeech::Speaking) started_ = true;
        // A late "ready" of the utterance that say() stopped comes before the new one starts.
        const bool ended = (state == QTextToSpeech::Ready && started_) || state == QTextToSpeech::Error;
        if (!ended) return;
        started_ = false;
        if (const std::optional<int> tag = std::exchange(tag_, std::nullopt)) emit finished(*tag);
    });
}

QtSpeechSynthesizer& QtSpeechSynthesizer::shared() {
    static QtSpeechSynthesizer synthesizer;
    return synthesizer;
}

QList<SpeechSynthesizer::Voice> QtSpeechSynthesizer::voices() {
    if (voices_) return *voices_;
    QList<Voice> voices;
    const QLocale current = speech_.locale();
    for (const QLocale& locale : speech_.availableLocales()) {
        speech_.setLocale(locale);
        for (const QVoice& voice : speech_.availableVoices()) {
            voices.append(Voice{voice.name(), locale.bcp47Name(), 0});
        }
    }
    speech_.setLocale(current);
    voices_ = voices;
    return voices;
}

void QtSpeechSynthesizer::say(const Utterance& utterance) {
    stop();
    speech_.setLocale(QLocale(utterance.voice ? utterance.voice->language : utterance.language));
    if (utterance.voice) {
        for (const QVoice& voice : speech_.availableVoices()) {
            if (voice.name() == utterance.voice->name) {
                speech_.setVoice(voice);
                break;
            }
        }
    }
    speech_.setRate(qtAdjustment(utterance.rate));
    speech_.setPitch(qtAdjustment(utterance.pitch));
    tag_ = utterance.tag;
    started_ = false;
    speech_.say(utterance.text);
}

void QtSpeechSynthesizer::stop() {
    speech_.stop();
}

}  // namespace tavlo::platform
