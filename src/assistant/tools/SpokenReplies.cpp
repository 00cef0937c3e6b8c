#include "assistant/tools/SpokenReplies.h"

#include <QPointer>
#include <chrono>

#include "assistant/ErrorText.h"
#include "assistant/tools/ZiboSpeech.h"
#include "core/Logging.h"
#include "core/Text.h"
#include "platform/ClipPlayer.h"
#include "platform/SpeechSynthesizer.h"

namespace tavlo::assistant {
namespace {

constexpr std::chrono::milliseconds kUtteranceDelay{50};
constexpr double kRate = 0.96;
constexpr double kPitch = 1.04;
// Outside the coroutine: GCC 12 cannot build QStringLiteral's static data inside one.
const QString kSpeechPath = QStringLiteral("/api/ai/speech");
const QString kPost = QStringLiteral("POST");
const QString kTextKey = QStringLiteral("text");

}  // namespace

SpokenReplies::SpokenReplies(Environment environment, QObject* parent)
    : QObject(parent), environment_(std::move(environment)) {
    connect(&environment_.player, &platform::ClipPlayer::finished, this, &SpokenReplies::playerFinished);
    connect(&environment_.synthesizer, &platform::SpeechSynthesizer::finished, this,
            &SpokenReplies::synthesizerFinished);
}

SpokenReplies::~SpokenReplies() {
    stopSpeaking(true);
}

void SpokenReplies::speak(const QString& text, std::function<void()> completion) {
    stopSpeaking(false);
    speechDone_ = std::move(completion);
    const QString cleaned = ZiboSpeech::spokenText(core::graphemePrefix(text, kTextLimit));
    if (cleaned.isEmpty()) {
        finishSpeech();
        return;
    }
    if (!ZiboSpeech::naturalVoiceEnabled(environment_.preferences)) {
        speakOnDevice(cleaned);
        return;
    }
    naturalVoice(ZiboSpeech::parts(cleaned, ZiboSpeech::firstLimit, ZiboSpeech::serverLimit), speakGeneration_);
}

void SpokenReplies::stopSpeaking(bool dropCompletion) {
    ++speakGeneration_;
    environment_.player.stop();
    if (const auto waiting = std::exchange(playbackFinished_, std::nullopt)) waiting->resolve(false);
    utteranceStart_.cancel();
    utterance_.reset();
    environment_.synthesizer.stop();
    if (dropCompletion) speechDone_ = nullptr;
}

core::OneShot<SpokenReplies::Fetched> SpokenReplies::fetchSpeech(const QString& chunk) {
    core::OneShot<Fetched> fetched;
    // Runs to its end even when the speech is superseded; its clip is then dropped.
    // The body is built out here: GCC 12 cannot build an initializer list inside a coroutine.
    const QJsonObject body{{kTextKey, chunk}};
    [](ServerRequest request, QJsonObject body, core::OneShot<Fetched> fetched) -> QCoro::Task<> {
        try {
            QByteArray clip = co_await request(kSpeechPath, kPost, std::move(body), core::CancellationToken());
            fetched.resolve(Fetched{std::move(clip), {}});
        } catch (...) {
            fetched.resolve(Fetched{std::nullopt, errorMessage(std::current_exception())});
        }
    }(environment_.request, body, fetched);
    return fetched;
}

QCoro::Task<> SpokenReplies::naturalVoice(QStringList chunks, int generation) {
    const QPointer<SpokenReplies> self(this);
    const auto current = [&] { return self && self->speakGeneration_ == generation; };
    std::optional<core::OneShot<Fetched>> pending = fetchSpeech(chunks.first());
    const auto fallBack = [&](qsizetype from) { speakOnDevice(chunks.mid(from).join(QLatin1Char(' '))); };
    for (qsizetype i = 0; i < chunks.size(); ++i) {
        if (!current()) co_return;
        Fetched fetched = co_await *pending;
        if (!fetched.clip) {
            if (!current()) co_return;
            fetched = co_await fetchSpeech(chunks[i]);
            if (!fetched.clip) {
                if (!current()) co_return;
                qCCritical(lcSpeech).noquote()
                    << "Natural voice unavailable, using the computer's voice:" << fetched.failure;
                fallBack(i);
                co_return;
            }
        }
        if (!current()) co_return;
        if (i + 1 < chunks.size()) pending = fetchSpeech(chunks[i + 1]);
        const bool played = co_await play(*fetched.clip);
        if (!played) {
            if (!current()) co_return;
            qCCritical(lcSpeech) << "Natural voice clip could not play, using the computer's voice";
            fallBack(i);
            co_return;
        }
    }
    if (current()) finishSpeech();
}

QCoro::Task<bool> SpokenReplies::play(QByteArray clip) {
    const core::OneShot<bool> finished;
    playbackFinished_ = finished;
    if (!environment_.player.play(clip)) {
        playbackFinished_.reset();
        co_return false;
    }
    co_return co_await finished;
}

void SpokenReplies::speakOnDevice(const QString& text) {
    platform::SpeechSynthesizer& synthesizer = environment_.synthesizer;
    const QString code = ZiboSpeech::voiceLanguage(text, environment_.applicationLanguage());
    platform::SpeechSynthesizer::Utterance utterance{
        ++utteranceCount_,
        text,
        ZiboSpeech::bestVoice(code, synthesizer.voices()),
        code == u"tr" ? QStringLiteral("tr-TR") : QStringLiteral("en-US"),
        kRate,
        kPitch,
    };
    utterance_ = utterance.tag;
    utteranceStart_ = environment_.scheduler.singleShot(kUtteranceDelay, this,
                                                        [&synthesizer, utterance] { synthesizer.say(utterance); });
}

void SpokenReplies::finishSpeech() {
    if (const std::function<void()> done = std::exchange(speechDone_, nullptr)) done();
}

void SpokenReplies::playerFinished(bool successfully) {
    if (const auto waiting = std::exchange(playbackFinished_, std::nullopt)) waiting->resolve(successfully);
}

void SpokenReplies::synthesizerFinished(int tag) {
    if (utterance_ != tag) return;  // a stopped utterance reports its end like a finished one
    utterance_.reset();
    finishSpeech();
}

}  // namespace tavlo::assistant
