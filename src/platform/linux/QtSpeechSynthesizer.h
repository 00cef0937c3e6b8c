#pragma once

#include <memory>
#include <optional>

#include "platform/SpeechSynthesizer.h"

namespace tavlo::platform {

class SpeechEngine;

// QTextToSpeech (the module tavlo-speech-qt): speech-dispatcher by default, or
// the named engine. The engine is made at the first use, so a program that
// never speaks neither loads the module nor starts a speech server.
class QtSpeechSynthesizer : public SpeechSynthesizer {
    Q_OBJECT

public:
    explicit QtSpeechSynthesizer(const QString& engine = {}, QObject* parent = nullptr);
    ~QtSpeechSynthesizer() override;

    static QtSpeechSynthesizer& shared();

    // Without the module there are no voices, and every utterance finishes at once.
    QList<Voice> voices() override;
    void say(const Utterance& utterance) override;
    void stop() override;

private:
    SpeechEngine* engine();

    QString engineName_;
    std::unique_ptr<SpeechEngine> speech_;
    std::optional<QList<Voice>> voices_;
};

}  // namespace tavlo::platform
