#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace tavlo::platform {

// The computer's own speech synthesizer. Main thread.
class SpeechSynthesizer : public QObject {
    Q_OBJECT

public:
    struct Voice {
        QString name;
        QString language;  // a BCP 47 tag, such as "tr-TR"
        int quality = 0;   // higher is better; equal when the engine does not tell

        friend bool operator==(const Voice&, const Voice&) = default;
    };
    struct Utterance {
        int tag = 0;  // reported back by `finished`
        QString text;
        std::optional<Voice> voice;  // without one, the engine's voice for `language`
        QString language;            // a BCP 47 tag
        double rate = 1.0;           // times the engine's default rate
        double pitch = 1.0;          // times the engine's default pitch
    };

    using QObject::QObject;

    // The installed voices in the engine's order.
    virtual QList<Voice> voices() = 0;
    // Stops what is being spoken and speaks this.
    virtual void say(const Utterance& utterance) = 0;
    // Ends speaking at once.
    virtual void stop() = 0;

signals:
    // The utterance with this tag ended. Engines report a stop like a finish,
    // so only the tag tells a stopped utterance from the current one.
    void finished(int tag);
};

}  // namespace tavlo::platform
