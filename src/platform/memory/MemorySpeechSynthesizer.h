#pragma once

#include "platform/SpeechSynthesizer.h"

namespace tavlo::platform {

// Records utterances; the test ends the current one with finish(). Like the
// Qt engines, a stop is followed by a finish report of the stopped utterance
// when reportStops is on, so callers must tell utterances apart by tag.
class MemorySpeechSynthesizer : public SpeechSynthesizer {
    Q_OBJECT

public:
    using SpeechSynthesizer::SpeechSynthesizer;

    QList<Voice> voices() override { return voices_; }
    void say(const Utterance& utterance) override {
        stop();
        spoken_.append(utterance);
        speaking_ = true;
    }
    void stop() override {
        if (!speaking_) return;
        speaking_ = false;
        ++stops_;
        if (reportStops_) emit finished(spoken_.last().tag);
    }

    void finish() {
        if (!speaking_) return;
        speaking_ = false;
        emit finished(spoken_.last().tag);
    }
    void setVoices(QList<Voice> voices) { voices_ = std::move(voices); }
    void setReportStops(bool report) { reportStops_ = report; }

    QList<Utterance> spoken() const { return spoken_; }
    bool speaking() const { return speaking_; }
    int stops() const { return stops_; }

private:
    QList<Voice> voices_;
    QList<Utterance> spoken_;
    bool speaking_ = false;
    bool reportStops_ = true;
    int stops_ = 0;
};

}  // namespace tavlo::platform
