#include "voice/MokuVoiceAPI.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QUrl>
#include <algorithm>

#include "core/ProcessTime.h"
#include "core/Text.h"
#include "server/MokuAccount.h"
#include "server/MokuNoRedirect.h"
#include "server/MokuServerAPI.h"
#include "server/ServerError.h"
#include "server/ServerExchange.h"

namespace tavlo::voice {
namespace {

using server::MokuVoiceError;

constexpr std::chrono::seconds kRequestTimeout{30};

bool isFreeLimit(const QByteArray& body) {
    const QJsonDocument document = QJsonDocument::fromJson(body);
    return document.isObject() && document.object().value(QStringLiteral("code")) == QStringLiteral("FREE_AI_LIMIT");
}

VoiceResult<QString> transcript(const QByteArray& body) {
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonValue text = document.isObject() ? document.object().value(QStringLiteral("text")) : QJsonValue();
    if (!text.isString()) return MokuVoiceError::transcription();
    const QString received = text.toString();
    if (received.trimmed().isEmpty() || core::graphemeCount(received) > MokuVoiceAPI::kMaxTranscriptGraphemes)
        return MokuVoiceError::transcription();
    return received;
}

std::optional<QDateTime> internetDate(const QJsonValue& value) {
    if (!value.isString()) return std::nullopt;
    const QDateTime read = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!read.isValid()) return std::nullopt;
    return read;
}

// Nothing for an element without string "id", "role" and "content".
std::optional<MokuChatMessage> historyMessage(const QJsonObject& element, const QDateTime& now) {
    const QJsonValue id = element.value(QStringLiteral("id"));
    const QJsonValue role = element.value(QStringLiteral("role"));
    const QJsonValue content = element.value(QStringLiteral("content"));
    if (!id.isString() || !role.isString() || !content.isString()) return std::nullopt;
    MokuChatMessage message;
    message.id = id.toString();
    message.text = content.toString();
    message.isUser = role.toString() == QLatin1String("user");
    const QJsonValue action = element.value(QStringLiteral("action"));
    if (action.isString()) message.action = MokuVoiceCommand::actionFrom(action.toString());
    message.createdAt = internetDate(element.value(QStringLiteral("createdAt"))).value_or(now);
    const QJsonValue include = element.value(QStringLiteral("includeInContext"));
    message.includeInContext = include.isBool() && include.toBool();
    return message;
}

VoiceResult<MokuChatHistoryPage> historyPage(const QByteArray& body, const QDateTime& now) {
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject()) return MokuVoiceError::invalid();
    const QJsonObject object = document.object();
    const QJsonValue messages = object.value(QStringLiteral("messages"));
    if (!messages.isArray()) return MokuVoiceError::invalid();
    MokuChatHistoryPage page;
    for (const QJsonValue& element : messages.toArray()) {
        if (!element.isObject()) return MokuVoiceError::invalid();
        if (auto message = historyMessage(element.toObject(), now)) page.messages.append(std::move(*message));
    }
    const QJsonValue hasMore = object.value(QStringLiteral("hasMore"));
    page.hasMore = hasMore.isBool() && hasMore.toBool();
    return page;
}

}  // namespace

MokuVoiceAPI::MokuVoiceAPI()
    : MokuVoiceAPI(Environment{core::processClock(), core::processScheduler(), std::nullopt,
                               [] { return server::MokuServerAPI::credential(); },
                               [] { server::MokuAccount::shared().refreshUsage(); }}) {}

MokuVoiceAPI::MokuVoiceAPI(Environment environment)
    : environment_(std::move(environment)),
      origin_(server::MokuServerAPI::origin(environment_.origin)),
      session_(server::MokuNoRedirect::newSession()) {}

MokuVoiceAPI::~MokuVoiceAPI() {
    cancel();
}

void MokuVoiceAPI::cancel() {
    ++generation_;
    if (inFlight_) inFlight_->cancel();
    inFlight_.reset();
}

void MokuVoiceAPI::transcribe(const QByteArray& audio, const std::optional<QString>& language,
                              TranscriptionCompletion completion) {
    if (audio.isEmpty() || audio.size() > kMaxAudioBytes) {
        completion(MokuVoiceError::transcription());
        return;
    }
    send(QStringLiteral("/api/ai/transcription"), "POST", audio, QByteArray("audio/mp4"), language,
         [completion = std::move(completion)](VoiceResult<QByteArray> result) {
             if (auto* error = std::get_if<MokuVoiceError>(&result)) return completion(*error);
             completion(transcript(std::get<QByteArray>(result)));
         });
}

void MokuVoiceAPI::loadHistory(const std::optional<QString>& before, int limit, HistoryCompletion completion) {
    QString path = QStringLiteral("/api/chat/messages?limit=%1").arg(std::clamp(limit, 1, 100));
    // Only unreserved characters stay: an id holding "&" or "=" must not add
    // or change a query parameter.
    if (before) path += QStringLiteral("&before=") + QString::fromLatin1(QUrl::toPercentEncoding(*before));
    send(path, "GET", std::nullopt, std::nullopt, std::nullopt,
         [this, completion = std::move(completion)](VoiceResult<QByteArray> result) {
             if (auto* error = std::get_if<MokuVoiceError>(&result)) return completion(*error);
             completion(historyPage(std::get<QByteArray>(result), environment_.clock.now()));
         });
}

void MokuVoiceAPI::send(const QString& path, const QByteArray& method, std::optional<QByteArray> body,
                        std::optional<QByteArray> contentType, std::optional<QString> speechLanguage,
                        BodyCompletion completion) {
    const std::optional<QString> token = environment_.credential();
    if (!token) return completion(MokuVoiceError::missingKey());
    const std::optional<QUrl> url = server::MokuServerAPI::endpoint(path, origin_);
    if (!url) return completion(MokuVoiceError::missingKey());

    cancel();
    const quint64 generation = generation_;
    QNetworkRequest request = server::serverRequest(*url, origin_, token);
    if (speechLanguage) request.setRawHeader("X-Zibo-Speech-Language", speechLanguage->toUtf8());
    if (contentType) request.setRawHeader("Content-Type", *contentType);
    inFlight_ = core::CancellationToken();
    exchange(generation, std::move(request), method, std::move(body), *inFlight_, std::move(completion));
}

QCoro::Task<> MokuVoiceAPI::exchange(quint64 generation, QNetworkRequest request, QByteArray method,
                                     std::optional<QByteArray> body, core::CancellationToken cancellation,
                                     BodyCompletion completion) {
    QPointer<MokuVoiceAPI> self(this);
    std::optional<server::HttpResponse> response;
    try {
        response = co_await server::exchange(*session_, std::move(request), method, std::move(body),
                                             environment_.scheduler, kRequestTimeout, cancellation);
    } catch (const server::ServerError&) {
        // Transport failures and cancellation: no answer with a status.
    }
    if (!self || generation != generation_) co_return;
    inFlight_.reset();
    if (!response) co_return completion(MokuVoiceError::connection());
    environment_.refreshUsage();
    if (response->status == 403 && isFreeLimit(response->body)) co_return completion(MokuVoiceError::freeLimit());
    if (response->status >= 200 && response->status <= 299) co_return completion(response->body);
    completion(MokuVoiceError::http(response->status));
}

}  // namespace tavlo::voice
