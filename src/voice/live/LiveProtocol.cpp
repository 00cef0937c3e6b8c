#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QPointer>

#include "core/Localization.h"
#include "core/Logging.h"
#include "core/Text.h"
#include "server/MokuVoiceError.h"
#include "voice/live/LiveNeighbours.h"
#include "voice/live/RealtimeConnection.h"
#include "voice/live/RealtimeEvents.h"
#include "voice/live/StopPhrases.h"
#include "voice/live/ToolLink.h"
#include "voice/live/ZiboLiveSession.h"
#include "voice/live/ZiboLiveWire.h"
#include "voice/live/trace/ZiboLiveTrace.h"

namespace tavlo::voice::live {
namespace {

constexpr int kShortestLanguageSample = 12;
// Leaving the user's language takes an answer of a sentence's length: a few
// words ("Saat on iki.") read nearly as well in either language, and a wrong
// switch makes the user's own speech come back as nonsense.
constexpr int kShortestForeignSample = 16;

bool isAudioDelta(const QString& type) {
    return type == u"response.output_audio.delta" || type == u"response.audio.delta";
}

bool endsAnswerAudio(const QString& type) {
    return type == u"response.output_audio.done" || type == u"response.audio.done" || type == u"response.done";
}

}  // namespace

void ZiboLiveSession::connect(const QString& secret, const QString& model) {
    const std::optional<QUrl> address = events::realtimeAddress(env_.realtimeOrigin, model);
    if (!address) throw server::MokuVoiceError::invalid();
    QNetworkRequest request(*address);
    request.setTransferTimeout(60000);
    request.setRawHeader("Authorization", "Bearer " + secret.toUtf8());

    const quint64 token = generation_;
    const QPointer<ZiboLiveSession> self(this);
    RealtimeConnection::Handlers handlers;
    // Both run on the connection's thread; the session outlives them, since
    // it waits for that thread to take the close in before it goes.
    handlers.message = [this, token](const QByteArray& message) { receive(message, token); };
    handlers.failed = [self, token](const QString& reason, int status) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, reason, status, token] {
                if (self) self->connectionFailed(reason, status, token);
            },
            Qt::QueuedConnection);
    };
    const std::shared_ptr<RealtimeConnection> connection = RealtimeConnection::open(request, std::move(handlers));
    connection_ = connection;
    wire_->open(connection, token);
    wire_->send(events::sessionConfiguration(transcriptLanguage_));
    watchReadiness(env_.clock.uptime() + kReadinessLimit, token);
}

void ZiboLiveSession::watchReadiness(std::chrono::milliseconds deadline, quint64 token) {
    // A long timer may fire early (Qt rounds it to whole seconds): the limit is
    // counted on the monotonic clock, and what is left of it waited for anew.
    connectionTimeout_ = env_.scheduler.singleShot(deadline - env_.clock.uptime(), this, [this, deadline, token] {
        if (generation_ != token || phase_ != Phase::connecting) return;
        if (env_.clock.uptime() < deadline) {
            watchReadiness(deadline, token);
            return;
        }
        env_.trace.note(QStringLiteral("connection_timeout"));
        finish(core::localized("Canlı ses bağlantısı 20 saniyede hazır olmadı. Bağlantını kontrol edip yeniden dene."));
    });
}

void ZiboLiveSession::receive(const QByteArray& message, quint64 token) {
    const QJsonObject event = QJsonDocument::fromJson(message).object();
    const QJsonValue typeValue = event.value(u"type");
    if (!typeValue.isString()) return;
    const QString type = typeValue.toString();
    const QPointer<ZiboLiveSession> self(this);
    if (isAudioDelta(type)) {
        const auto audio = QByteArray::fromBase64Encoding(event.value(u"delta").toString().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
        if (!event.value(u"delta").isString() || !audio) return;
        const QJsonValue itemValue = event.value(u"item_id");
        const std::optional<QString> item = itemValue.isString() ? std::optional(itemValue.toString()) : std::nullopt;
        if (!wire_->play(token, *audio, item)) return;
        QMetaObject::invokeMethod(
            this,
            [self, token, item] {
                if (!self || self->generation_ != token || self->phase_ == Phase::idle) return;
                // An interruption handled here since the audio went out has stopped it already.
                if (self->wire_->wasTruncated(item)) return;
                self->responseDone_ = false;
                self->setPhase(Phase::speaking);
            },
            Qt::QueuedConnection);
        return;
    }
    env_.trace.event(type, event);
    // The answer stops here, without waiting for a main thread that may be busy.
    if (type == u"input_audio_buffer.speech_started") wire_->interrupt(token);
    if (endsAnswerAudio(type)) wire_->flushStart(token);
    QMetaObject::invokeMethod(
        this,
        [self, token, type, event] {
            if (self && self->generation_ == token) self->handle(type, event);
        },
        Qt::QueuedConnection);
}

void ZiboLiveSession::connectionFailed(const QString& reason, int httpStatus, quint64 token) {
    if (generation_ != token) return;
    qCCritical(lcLive).noquote() << "Live connection closed:" << reason;
    env_.trace.note(QStringLiteral("connection_failed"),
                    {{QStringLiteral("message"), reason}, {QStringLiteral("httpStatus"), httpStatus}});
    if (phase_ != Phase::idle)
        finish(core::localized("Canlı sohbet bağlantısı koptu. Yeniden başlatmak için mikrofona dokun."));
}

void ZiboLiveSession::handle(const QString& type, const QJsonObject& event) {
    if (type == u"session.created") {
        sessionCreated(event);
    } else if (type == u"session.updated") {
        connectionReady();
    } else if (type == u"response.created") {
        responseDone_ = false;
    } else if (type == u"response.done") {
        responseDone_ = true;
        if (!wire_->isPlaying() && phase_ != Phase::idle) setPhase(Phase::listening);
        requestFollowUpIfReady();
    } else if (type == u"response.function_call_arguments.done") {
        const QJsonValue callID = event.value(u"call_id");
        const QJsonValue name = event.value(u"name");
        const QJsonValue arguments = event.value(u"arguments");
        if (callID.isString() && name.isString())
            runTool(callID.toString(), name.toString(),
                    arguments.isString() ? arguments.toString() : QStringLiteral("{}"));
    } else if (type == u"input_audio_buffer.speech_started") {
        if (watching_) sendScreen(false);
        if (phase_ == Phase::speaking) {
            responseDone_ = true;
            setPhase(Phase::listening);
        }
    } else if (type == u"input_audio_buffer.committed") {
        awaitingUserTranscript_ = true;
    } else if (type == u"response.output_audio_transcript.done" || type == u"response.audio_transcript.done") {
        const QString text = event.value(u"transcript").toString().trimmed();
        if (text.isEmpty()) return;
        recordTranscript(text, false);
        followReplyLanguage(text);
    } else if (type.endsWith(u"input_audio_transcription.completed")) {
        userUtterance(event);
    } else if (type == u"error") {
        serverError(event);
    }
}

void ZiboLiveSession::sessionCreated(const QJsonObject& event) {
    const QJsonValue session = event.value(u"session");
    if (!session.isObject()) return;
    const QJsonValue tools = session.toObject().value(u"tools");
    if (tools.isArray()) {
        const QJsonArray list = tools.toArray();
        if (std::all_of(list.begin(), list.end(), [](const QJsonValue& tool) { return tool.isObject(); }))
            wire_->send(events::toolsUpdate(list));
    }
    const QJsonValue instructions = session.toObject().value(u"instructions");
    if (instructions.isString()) wire_->send(events::instructionsUpdate(instructions.toString()));
}

void ZiboLiveSession::connectionReady() {
    if (phase_ != Phase::connecting) return;
    connectionTimeout_.cancel();
    wire_->flushEarly();
    setPhase(Phase::listening);
    clock_ = env_.scheduler.repeating(std::chrono::seconds(1), this, [this] { tick(); });
    followWatching(generation_);
}

QCoro::Task<> ZiboLiveSession::followWatching(quint64 token) {
    const QPointer<ZiboLiveSession> self(this);
    const QString reason = co_await startWatching(false);
    if (!self || generation_ != token || watching_ || phase_ == Phase::idle) co_return;
    wire_->send(events::screenOffNote(
        reason.isEmpty() ? QStringLiteral("screen help is switched off in Zibo's settings") : reason));
}

void ZiboLiveSession::followReplyLanguage(const QString& text) {
    const int length = core::graphemeCount(text);
    if (length < kShortestLanguageSample) return;
    const std::optional<QString> language = env_.neighbours.plainLanguage(text);
    if (!language) return;
    const QString code = *language == u"tr" ? QStringLiteral("tr") : QStringLiteral("en");
    if (transcriptLanguage_ == code) return;
    if (code != userLanguage_ && length < kShortestForeignSample) return;
    transcriptLanguage_ = code;
    wire_->send(events::transcriptionUpdate(code));
}

void ZiboLiveSession::userUtterance(const QJsonObject& event) {
    awaitingUserTranscript_ = false;
    const QString text = event.value(u"transcript").toString().trimmed();
    if (text.isEmpty()) return;
    recordTranscript(text, true);
    taskContext_.accept(text, frontApplicationName());
    if (isStopPhrase(text)) {
        abandonTools();
        if (delegating()) env_.neighbours.cancelAssistant();
    }
    if (contextItemID_) wire_->send(events::itemDelete(*contextItemID_));
    contextItemID_ = ZiboVoiceTaskContext::itemID();
    wire_->send(events::contextItem(*contextItemID_, taskContext_.guidance()));
    if (responseDone_) {
        wire_->send(events::responseCreate());
    } else {
        needsFollowUp_ = true;
        wire_->send(events::responseCancel());
    }
}

void ZiboLiveSession::abandonTools() {
    ++toolGeneration_;
    toolCancellation_.cancel();
    toolCancellation_ = core::CancellationToken();
    if (toolChain_) toolChain_->cancellation.cancel();
    toolChain_.reset();
    runningTools_ = 0;
    needsFollowUp_ = false;
}

void ZiboLiveSession::serverError(const QJsonObject& event) {
    const QJsonObject error = event.value(u"error").toObject();
    const QJsonValue messageValue = error.value(u"message");
    const QString message = messageValue.isString() ? messageValue.toString() : core::localized("bilinmeyen hata");
    qCCritical(lcLive).noquote() << "Live API error:" << message;
    if (error.value(u"code").toString() == u"conversation_already_has_active_response") {
        needsFollowUp_ = true;
        return;
    }
    if (phase_ == Phase::connecting) {
        finish(core::localized("Canlı ses bağlantısı hazırlanamadı: ") + message);
        return;
    }
    setError(core::localized("Canlı görüşme hatası: ") + message);
}

void ZiboLiveSession::interrupt() {
    if (phase_ != Phase::speaking && !wire_->isPlaying()) return;
    if (!responseDone_) wire_->send(events::responseCancel());
    wire_->interrupt(generation_);
    responseDone_ = true;
    if (phase_ != Phase::idle) setPhase(Phase::listening);
}

}  // namespace tavlo::voice::live
