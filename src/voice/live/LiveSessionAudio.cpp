#include <QPointer>
#include <cmath>

#include "core/Localization.h"
#include "core/Logging.h"
#include "voice/live/LiveAudio.h"
#include "voice/live/LiveError.h"
#include "voice/live/ZiboLiveSession.h"
#include "voice/live/ZiboLiveWire.h"
#include "voice/live/trace/ZiboLiveTrace.h"

namespace tavlo::voice::live {
namespace {

constexpr float kSignalLevel = 0.015f;
constexpr double kLevelTraceInterval = 2;

// A headset keeps the answer away from the microphone: no echo cancellation needed.
bool isHeadset(const QString& deviceName) {
    const QString name = deviceName.toLower();
    for (const char16_t* word : {u"earpods", u"airpods", u"headset", u"kulaklık"})
        if (name.contains(QString::fromUtf16(word))) return true;
    return false;
}

}  // namespace

void ZiboLiveSession::startAudio() {
    if (isHeadset(env_.audio.inputDeviceName())) {
        startAudioAttempt(false);
        setEchoCancellation(true);
        return;
    }
    try {
        startAudioAttempt(true);
        setEchoCancellation(true);
        return;
    } catch (const LiveError&) {
        // A part of the program is missing, which the microphone needs with or without echo cancellation.
        stopAudio();
        throw;
    } catch (const std::exception& failure) {
        qCCritical(lcLive).noquote() << "Echo cancellation unavailable, pausing the microphone while Zibo speaks:"
                                     << failure.what();
        stopAudio();
    }
    try {
        startAudioAttempt(false);
        setEchoCancellation(false);
    } catch (const std::exception& failure) {
        qCCritical(lcLive).noquote() << "Audio engine failed:" << failure.what();
        throw LiveError(
            core::localized("Mikrofon veya hoparlör başlatılamadı. Ses ayarlarında giriş ve çıkış aygıtını kontrol "
                            "edip yeniden dene."));
    }
}

void ZiboLiveSession::startAudioAttempt(bool voiceProcessing) {
    const QString device = env_.audio.inputDeviceName();
    const std::shared_ptr<ZiboLiveWire> wire = wire_;
    const QPointer<ZiboLiveSession> self(this);
    const quint64 token = generation_;
    // The audio thread sends the chunk itself; only the level comes back here.
    LiveAudio::Tap tap = [wire, self, token](const QByteArray& pcm16, float level) {
        wire->sendMicrophone(pcm16);
        if (!wire->shouldReportLevel()) return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, level, bytes = pcm16.size(), token] {
                if (self) self->microphoneLevel(level, bytes, token);
            },
            Qt::QueuedConnection);
    };
    audioRunning_ = true;
    const LiveAudio::Started started = env_.audio.start(voiceProcessing, std::move(tap));
    env_.trace.note(QStringLiteral("microphone_started"), {{QStringLiteral("device"), device},
                                                           {QStringLiteral("rate"), started.inputRate},
                                                           {QStringLiteral("channels"), qint64(started.inputChannels)},
                                                           {QStringLiteral("voiceProcessing"), voiceProcessing}});
    wire_->attach(started.player);
}

void ZiboLiveSession::stopAudio() {
    if (!audioRunning_) return;
    audioRunning_ = false;
    env_.audio.stop();
}

void ZiboLiveSession::microphoneLevel(float level, qsizetype bytes, quint64 token) {
    if (generation_ != token || phase_ == Phase::idle) return;
    setLevel(level);
    const double now = uptimeSeconds();
    if (level > kSignalLevel) {
        lastMicrophoneSignal_ = now;
        setMicrophoneSilent(false);
    }
    if (now - lastMicrophoneTrace_ > kLevelTraceInterval) {
        lastMicrophoneTrace_ = now;
        env_.trace.note(QStringLiteral("microphone_level"),
                        {{QStringLiteral("level"), double(level)}, {QStringLiteral("bytes"), qint64(bytes)}});
    }
}

}  // namespace tavlo::voice::live
