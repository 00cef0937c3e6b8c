#include "voice/live/ZiboLiveSession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <cmath>
#include <limits>

#include "core/FeatureError.h"
#include "core/Localization.h"
#include "core/Logging.h"
#include "core/Text.h"
#include "platform/ApplicationProcesses.h"
#include "server/AccountFailure.h"
#include "server/MokuVoiceError.h"
#include "voice/live/LiveAudio.h"
#include "voice/live/LiveNeighbours.h"
#include "voice/live/RealtimeConnection.h"
#include "voice/live/ToolLink.h"
#include "voice/live/ZiboLiveWire.h"
#include "voice/live/trace/ZiboLiveTrace.h"

namespace tavlo::voice::live {
namespace {

constexpr int kLineLimit = 1500;
constexpr int kReportedLines = 160;
constexpr double kSilentAfterSeconds = 8;

std::optional<QString> stringMember(const QJsonObject& object, QStringView key) {
    const QJsonValue value = object.value(key);
    if (!value.isString()) return std::nullopt;
    return value.toString();
}

}  // namespace

ZiboLiveSession::ZiboLiveSession(LiveEnvironment environment, QObject* parent)
    : QObject(parent), env_(std::move(environment)) {
    wire_ = ZiboLiveWire::create({24000, env_.trace, [clock = &env_.clock] { return clock->uptime(); }});
    const QPointer<ZiboLiveSession> self(this);
    wire_->setDrained([self] {
        // The player's thread: the session is checked on the main thread.
        QMetaObject::invokeMethod(
            self.data(),
            [self] {
                if (self && self->responseDone_ && self->phase_ != Phase::idle) self->setPhase(Phase::listening);
            },
            Qt::QueuedConnection);
    });
}

ZiboLiveSession::~ZiboLiveSession() {
    // Joins the socket's and the audio's threads before anything they call goes.
    stopAudio();
    wire_->close();
    // The socket's thread may be inside a handler that calls back into this session.
    if (const std::shared_ptr<RealtimeConnection> connection = connection_.lock()) connection->closeAndWait();
    wire_->setDrained({});
}

void ZiboLiveSession::start() {
    if (phase_ != Phase::idle) return;
    setError(std::nullopt);
    spokenLines_.clear();
    taskContext_.clear();
    contextItemID_.reset();
    setMicrophoneSilent(false);
    lastMicrophoneSignal_ = uptimeSeconds();
    lastMicrophoneTrace_ = 0;
    transcriptLanguage_ = env_.neighbours.recentConversationLanguage();
    if (!transcriptLanguage_) transcriptLanguage_ = env_.neighbours.applicationLanguage();
    userLanguage_ = *transcriptLanguage_;
    setPhase(Phase::connecting);
    const quint64 token = ++generation_;
    runStart(token);
}

void ZiboLiveSession::stop() {
    finish(std::nullopt);
}

void ZiboLiveSession::toggle() {
    if (isActive())
        stop();
    else
        start();
}

QCoro::Task<> ZiboLiveSession::runStart(quint64 token) {
    const QPointer<ZiboLiveSession> self(this);
    // Linux asks no permission for the microphone: access counts as granted.
    try {
        startAudio();
    } catch (const std::exception& failure) {
        failStart(token, failure);
        co_return;
    }
    setElapsed(0);
    QByteArray reply;
    try {
        reply = co_await env_.request(QStringLiteral("/api/ai/live/start"), QStringLiteral("POST"), startBody());
    } catch (const std::exception& failure) {
        if (self) failStart(token, failure);
        co_return;
    }
    if (!self || generation_ != token) co_return;
    const std::optional<StartReply> answer = parseStartReply(reply);
    if (!answer) {
        failStart(token, server::MokuVoiceError::invalid());
        co_return;
    }
    sessionID_ = answer->sessionID;
    setMaxSeconds(answer->maxSeconds);
    env_.trace.note(QStringLiteral("session_start"), {{QStringLiteral("model"), answer->model}});
    try {
        connect(answer->secret, answer->model);
    } catch (const std::exception& failure) {
        failStart(token, failure);
    }
}

QJsonObject ZiboLiveSession::startBody() const {
    return {{QStringLiteral("timeZone"), env_.neighbours.timeZone()}};
}

std::optional<ZiboLiveSession::StartReply> ZiboLiveSession::parseStartReply(const QByteArray& reply) {
    const QJsonObject answer = QJsonDocument::fromJson(reply).object();
    const std::optional<QString> secret = stringMember(answer, u"secret");
    const std::optional<QString> model = stringMember(answer, u"model");
    const std::optional<QString> sessionID = stringMember(answer, u"sessionId");
    if (!secret || !model || !sessionID) return std::nullopt;
    const QJsonValue limit = answer.value(u"maxSeconds");
    const double seconds = limit.toDouble();
    const bool integral = limit.isDouble() && std::abs(seconds) <= double(std::numeric_limits<int>::max()) &&
                          seconds == double(qint64(seconds));
    return StartReply{*secret, *model, *sessionID, integral ? int(seconds) : kDefaultMaxSeconds};
}

void ZiboLiveSession::failStart(quint64 token, const std::exception& failure) {
    // A failure that arrives after the conversation ended belongs to nobody:
    // it must neither show an error nor end a newer conversation.
    if (generation_ != token) return;
    qCCritical(lcLive).noquote() << "Live start failed:" << failure.what();
    QString text;
    if (const auto* feature = dynamic_cast<const core::FeatureError*>(&failure))
        text = feature->message();
    else if (const auto* account = dynamic_cast<const server::AccountFailure*>(&failure))
        text = account->userText();
    else if (const auto* voice = dynamic_cast<const server::MokuVoiceError*>(&failure))
        text = voice->userText();
    else
        text = core::localized("Canlı sohbet başlatılamadı. Bağlantını ve mikrofonu kontrol edip yeniden dene.");
    finish(text);
}

void ZiboLiveSession::finish(const std::optional<QString>& reason) {
    if (phase_ != Phase::idle)
        env_.trace.note(QStringLiteral("session_end"),
                        {{QStringLiteral("reason"), reason.value_or(QStringLiteral("user"))}});
    ++generation_;
    if (delegating()) env_.neighbours.cancelAssistant();
    connectionTimeout_.cancel();
    stopWatching();
    clock_.cancel();
    stopAudio();
    wire_->close();
    if (sessionID_) {
        const QList<QPair<QString, QString>> lines = spokenLines_.size() > kReportedLines
                                                         ? spokenLines_.mid(spokenLines_.size() - kReportedLines)
                                                         : spokenLines_;
        sendEndReport(*sessionID_, std::min(elapsed_, maxSeconds_), lines);
    }
    spokenLines_.clear();
    taskContext_.clear();
    contextItemID_.reset();
    sessionID_.reset();
    responseDone_ = true;
    abandonTools();
    setLevel(0);
    setMicrophoneSilent(false);
    setPhase(Phase::idle);
    if (reason) setError(reason);
}

void ZiboLiveSession::sendEndReport(QString sessionID, int seconds, QList<QPair<QString, QString>> lines) {
    QJsonArray transcript;
    for (const auto& [role, text] : lines)
        transcript.append(QJsonObject{{QStringLiteral("role"), role}, {QStringLiteral("text"), text}});
    const QJsonObject body{{QStringLiteral("sessionId"), sessionID},
                           {QStringLiteral("seconds"), seconds},
                           {QStringLiteral("transcript"), transcript}};
    // The server needs nothing back, and nothing is retried.
    [](server::ServerRequest request, QJsonObject body) -> QCoro::Task<> {
        try {
            co_await request(QStringLiteral("/api/ai/live/end"), QStringLiteral("POST"), std::move(body));
        } catch (const std::exception& failure) {
            qCInfo(lcLive).noquote() << "Live end report failed:" << failure.what();
        }
    }(env_.request, body);
}

void ZiboLiveSession::tick() {
    if (phase_ == Phase::idle) return;
    setElapsed(elapsed_ + 1);
    setMicrophoneSilent(phase_ == Phase::listening && uptimeSeconds() - lastMicrophoneSignal_ > kSilentAfterSeconds);
    if (elapsed_ >= maxSeconds_)
        finish(core::localized("Canlı sohbet süresi doldu. Yeniden başlatmak için mikrofona dokun."));
}

void ZiboLiveSession::recordTranscript(const QString& text, bool isUser) {
    env_.neighbours.recordLive(text, isUser);
    spokenLines_.append(
        {isUser ? QStringLiteral("user") : QStringLiteral("assistant"), core::graphemePrefix(text, kLineLimit)});
}

double ZiboLiveSession::uptimeSeconds() const {
    return double(env_.clock.uptime().count()) / 1000.0;
}

std::optional<QString> ZiboLiveSession::frontApplicationName() const {
    const std::optional<platform::ApplicationProcess> front = env_.applications.frontmost();
    if (!front || front->name.isEmpty()) return std::nullopt;
    return front->name;
}

void ZiboLiveSession::setPhase(Phase phase) {
    // Without echo cancellation the microphone would hear the answer: it is
    // muted while the model speaks.
    wire_->setMicMuted(!echoCancellation_ && phase == Phase::speaking);
    if (phase_ == phase) return;
    phase_ = phase;
    emit phaseChanged(phase);
}

void ZiboLiveSession::setElapsed(int elapsed) {
    if (elapsed_ == elapsed) return;
    elapsed_ = elapsed;
    emit elapsedChanged(elapsed);
}

void ZiboLiveSession::setMaxSeconds(int seconds) {
    if (maxSeconds_ == seconds) return;
    maxSeconds_ = seconds;
    emit maxSecondsChanged(seconds);
}

void ZiboLiveSession::setLevel(float level) {
    if (level_ == level) return;
    level_ = level;
    emit levelChanged(level);
}

void ZiboLiveSession::setMicrophoneSilent(bool silent) {
    if (microphoneSilent_ == silent) return;
    microphoneSilent_ = silent;
    emit microphoneSilentChanged(silent);
}

void ZiboLiveSession::setError(const std::optional<QString>& error) {
    if (error_ == error) return;
    error_ = error;
    emit errorChanged(errorText());
}

void ZiboLiveSession::setEchoCancellation(bool enabled) {
    if (echoCancellation_ == enabled) return;
    echoCancellation_ = enabled;
    emit echoCancellationChanged(enabled);
}

}  // namespace tavlo::voice::live
