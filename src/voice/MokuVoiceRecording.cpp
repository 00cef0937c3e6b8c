#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QUuid>
#include <cmath>

#include "core/AtomicFile.h"
#include "core/Localization.h"
#include "core/Logging.h"
#include "core/Preferences.h"
#include "server/MokuVoiceError.h"
#include "voice/MokuVoice.h"

// Voice recording into a private temporary file, the end of an utterance,
// and transcription of what was said.
namespace tavlo::voice {

namespace {

constexpr std::chrono::seconds kRecordingLimit{25};
constexpr std::chrono::milliseconds kMeterInterval{100};
constexpr float kLoudReading = -38.0f;
constexpr double kUtteranceQuiet = 1.25;
constexpr qint64 kSessionSilenceSeconds = 120;
constexpr double kMinimumSeconds = 0.6;
constexpr float kMinimumPeak = -48.0f;

}  // namespace

double MokuVoice::normalizedInputLevel(float averagePower) {
    if (!std::isfinite(averagePower)) return 0;
    return std::clamp((double(averagePower) + 55.0) / 43.0, 0.0, 1.0);
}

void MokuVoice::toggleSession() {
    if (sessionActive_) {
        cancel();
        return;
    }
    begin(false);
    if (phase_ == Phase::listening) {
        setSessionActive(true);
        silenceSince_ = environment_.clock.now();
    }
}

void MokuVoice::toggleCompanionListening() {
    if (!environment_.neighbours.onboardingComplete()) return;
    if (sessionActive_ || phase_ == Phase::permission || phase_ == Phase::listening) {
        cancel();
    } else if (!isBusy()) {
        toggleSession();
    }
}

void MokuVoice::beginMessageRecording() {
    if (!isBusy()) begin(true);
}

void MokuVoice::sendMessageRecording() {
    finishRecording(true);
}

void MokuVoice::stopMessageRecording() {
    finishRecording(false);
}

void MokuVoice::discardMessageRecording() {
    cancel();
}

void MokuVoice::releaseHold() {
    if (!sessionActive_) finishRecording(true);
}

void MokuVoice::endWindowRecording() {
    if (phase_ == Phase::listening && !sessionActive_) cancel();
}

void MokuVoice::cancelVoiceRequest() {
    if (isVoiceRequest_) cancel();
}

// Linux asks no permission for the microphone, so recording starts at once.
void MokuVoice::begin(bool composer) {
    if (!enabled(environment_.preferences)) return;
    if (environment_.neighbours.meetingActive()) {
        show(core::localized("Toplantı kaydı açıkken sesli komut kullanılamaz. Önce toplantıyı bitir."));
        return;
    }
    cancel();
    setComposerRecording(composer);
    isVoiceRequest_ = true;
    held_ = true;
    if (!environment_.keyAvailable()) {
        show(server::MokuVoiceError::missingKey().errorDescription());
        return;
    }
    if (recentRequestTimes().size() >= kRequestsPerHour) {
        show(core::localized("Bu saat için 30 konuşma isteği sınırına ulaştın."));
        return;
    }
    record();
}

void MokuVoice::record() {
    if (!held_) return;
    const QString folder =
        QDir(environment_.temporaryDirectory)
            .filePath(QStringLiteral("moku-voice-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    const auto fail = [this] {
        setSessionActive(false);
        cleanup();
        show(core::localized("Mikrofon başlatılamadı. Giriş aygıtını kontrol et."));
    };
    if (const core::FileResult made = core::createPrivateFolder(folder); !made) {
        qCWarning(lcSpeech) << "speech folder" << folder << "cannot be made:" << made.error;
        fail();
        return;
    }
    recordingFolder_ = folder;
    const QString file = QDir(folder).filePath(QStringLiteral("speech.m4a"));
    recorder_ = environment_.recorders.make(file);
    if (!recorder_ || !recorder_->start()) {
        fail();
        return;
    }
    ::chmod(QFile::encodeName(file).constData(), 0600);
    SpeechRecorder* recorder = recorder_.get();
    connect(
        recorder, &SpeechRecorder::encodeErrorOccurred, this, [this, recorder] { encodeError(recorder); },
        Qt::QueuedConnection);
    speechFrames_ = 0;
    lastSpeechAt_ = 0;
    speechPeak_ = -160.0f;
    setPhase(Phase::listening);
    setMessage(core::localized("Dinliyorum…"));
    setLevels(inputLevel_, 0);
    limitTimer_ =
        environment_.scheduler.singleShot(kRecordingLimit, this, [this] { finishRecording(!composerRecording_); });
    meterTimer_ = environment_.scheduler.repeating(kMeterInterval, this, [this] { meterTick(); });
}

void MokuVoice::meterTick() {
    if (!recorder_) return;
    const SpeechMeter meter = recorder_->takeMeter();
    speechPeak_ = std::max(speechPeak_, meter.peakPower);
    const double now = recorder_->currentTime();
    setLevels(normalizedInputLevel(meter.averagePower), now);
    if (!sessionActive_) return;
    if (meter.averagePower > kLoudReading) {
        ++speechFrames_;
        lastSpeechAt_ = now;
        silenceSince_ = environment_.clock.now();
    }
    if (silenceSince_.secsTo(environment_.clock.now()) >= kSessionSilenceSeconds) {
        cancel();
    } else if (speechFrames_ > 2 && now - lastSpeechAt_ > kUtteranceQuiet) {
        finishRecording(true);
    }
}

void MokuVoice::finishRecording(bool send) {
    held_ = false;
    if (phase_ != Phase::listening || !recorder_ || !recordingFolder_) return;
    const bool composer = composerRecording_;
    setComposerRecording(false);
    const double duration = recorder_->currentTime();
    recorder_->stop();
    QFile file(QDir(*recordingFolder_).filePath(QStringLiteral("speech.m4a")));
    std::optional<QByteArray> bytes;
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    cleanup();

    const bool usable =
        duration >= kMinimumSeconds && speechPeak_ > kMinimumPeak && (!sessionActive_ || speechFrames_ > 2) && bytes;
    if (!usable) {
        if (sessionActive_) {
            listenAgain();
        } else {
            show(core::localized("Sesini duyamadım. Mikrofonu açıp biraz daha uzun konuşabilirsin."));
        }
        return;
    }
    QList<double> kept = recentRequestTimes();
    if (kept.size() >= kRequestsPerHour) {
        setSessionActive(false);
        show(core::localized("Bu saat için 30 konuşma isteği sınırına ulaştın."));
        return;
    }
    storeRequestTime(std::move(kept));
    setPhase(Phase::transcribing);
    setMessage(core::localized("Bir düşüneyim…"));
    const quint64 generation = generation_;
    const QPointer<MokuVoice> self(this);
    environment_.api.transcribe(*bytes, conversationLanguage(),
                                [self, generation, send, composer](VoiceResult<QString> result) {
                                    if (self && self->generation_ == generation)
                                        self->transcribed(std::move(result), send, composer);
                                });
}

void MokuVoice::transcribed(VoiceResult<QString> result, bool send, bool composer) {
    if (const auto* error = std::get_if<server::MokuVoiceError>(&result)) {
        setSessionActive(false);
        show(error->errorDescription());
        return;
    }
    const QString text = std::get<QString>(result);
    setTranscript(text);
    if (send || !composer) {
        append(newMessage(text, true, true));
        answer(text);
        return;
    }
    setDraft(text);
    setPhase(Phase::idle);
    setMessage(std::nullopt);
    isVoiceRequest_ = false;
}

bool MokuVoice::stillWanted() const {
    return enabled(environment_.preferences) && environment_.keyAvailable() &&
           environment_.neighbours.onboardingComplete();
}

void MokuVoice::listenAgain() {
    if (!sessionActive_) return;
    if (stillWanted() && silenceSince_.secsTo(environment_.clock.now()) < kSessionSilenceSeconds) {
        held_ = true;
        record();
    } else {
        cancel();
    }
}

void MokuVoice::cleanup() {
    setLevels(0, 0);
    limitTimer_.cancel();
    meterTimer_.cancel();
    if (recorder_) {
        recorder_->disconnect(this);
        recorder_->stop();
        recorder_.reset();
    }
    if (recordingFolder_) {
        QDir(*recordingFolder_).removeRecursively();
        recordingFolder_.reset();
    }
}

void MokuVoice::encodeError(SpeechRecorder* recorder) {
    if (recorder_.get() != recorder) return;
    setSessionActive(false);
    cleanup();
    show(core::localized("Ses kaydı tamamlanamadı. Yeniden deneyebilirsin."));
}

}  // namespace tavlo::voice
