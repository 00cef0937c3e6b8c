#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/Cancellation.h"
#include "core/Clock.h"
#include "core/OneShot.h"

namespace tavlo::core {
class Preferences;
}

namespace tavlo::platform {
class ClipPlayer;
class SpeechSynthesizer;
}  // namespace tavlo::platform

namespace tavlo::assistant {

// Reads replies aloud: the natural voice of the maker's server chunk by chunk,
// fetching the next clip while one plays, and the computer's own voice when
// the natural voice is off or fails. Main thread.
class SpokenReplies : public QObject {
    Q_OBJECT

public:
    // One request to the maker's server, as the assistant sends them.
    using ServerRequest = std::function<QCoro::Task<QByteArray>(
        QString path, QString method, std::optional<QJsonObject> json, core::CancellationToken cancellation)>;

    struct Environment {
        core::Preferences& preferences;
        core::Scheduler& scheduler;
        ServerRequest request;
        platform::ClipPlayer& player;
        platform::SpeechSynthesizer& synthesizer;
        std::function<QString()> applicationLanguage;  // "tr" or "en"
    };

    static constexpr int kTextLimit = 6000;

    explicit SpokenReplies(Environment environment, QObject* parent = nullptr);
    // Stops speaking, so that no flow waits for good on a clip.
    ~SpokenReplies() override;

    // Stops earlier speech and speaks `text`; `completion` comes once when all
    // of it was spoken, at once when nothing is left after cleaning, and never
    // after a later speak() or stopSpeaking(true).
    void speak(const QString& text, std::function<void()> completion);
    // Ends the clip and the computer's voice at once; `dropCompletion` also
    // forgets the waiting completion without calling it.
    void stopSpeaking(bool dropCompletion);

private:
    struct Fetched {
        std::optional<QByteArray> clip;
        QString failure;
    };

    core::OneShot<Fetched> fetchSpeech(const QString& chunk);
    QCoro::Task<> naturalVoice(QStringList chunks, int generation);
    QCoro::Task<bool> play(QByteArray clip);
    void speakOnDevice(const QString& text);
    void finishSpeech();
    void playerFinished(bool successfully);
    void synthesizerFinished(int tag);

    Environment environment_;
    std::function<void()> speechDone_;
    int speakGeneration_ = 0;
    std::optional<core::OneShot<bool>> playbackFinished_;
    std::optional<int> utterance_;  // the tag of the utterance whose end completes the speech
    int utteranceCount_ = 0;
    core::TimerHandle utteranceStart_;
};

}  // namespace tavlo::assistant
