#pragma once

#include <QTextToSpeech>

#include <memory>
#include <optional>

#include "platform/SpeechSynthesizer.h"

namespace tavlo::platform {

// QTextToSpeech: speech-dispatcher by default, or the named engine. The
// engine is made at the first use, so a program that never speaks never
// starts a speech server.
class QtSpeechSynthesizer : public SpeechSynthesizer {
    Q_OBJECT

public:
    explicit QtSpeechSynthesizer(const QString& engine = {}, QObject* parent = nullptr);

    static QtSpeechSynthesizer& shared();

    QList<Voice> voices() override;
    void say(const Utterance& utterance) override;
    void stop() override;

private:
    QTextToSpeech& engine();

    QString engineName_;
    std::unique_ptr<QTextToSpeech> speech_;
    std::optional<QList<Voice>> voices_;
    std::optional<int> tag_;  // of the utterance handed to the engine last
    bool started_ = false;    // the engine began speaking it
};

}  // namespace tavlo::platform
