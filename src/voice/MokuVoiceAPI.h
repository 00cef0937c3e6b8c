#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "core/Cancellation.h"
#include "server/MokuVoiceError.h"
#include "voice/MokuChatMessage.h"

class QNetworkAccessManager;

namespace tavlo::core {
class Clock;
class Scheduler;
}  // namespace tavlo::core

namespace tavlo::voice {

// One page of stored chat history, oldest message first as the server sends it.
struct MokuChatHistoryPage {
    QList<MokuChatMessage> messages;
    // Older messages exist.
    bool hasMore = false;
};

template <typename T>
using VoiceResult = std::variant<T, server::MokuVoiceError>;

// The conversation hub's client of the maker's server: transcription of
// recorded speech and the pages of stored chat history. One request at a time;
// a new request cancels the one in flight, whose completion is never called.
// Main thread only.
class MokuVoiceAPI : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxAudioBytes = 4'999'999;
    static constexpr int kMaxTranscriptGraphemes = 2000;

    struct Environment {
        core::Clock& clock;
        core::Scheduler& scheduler;
        // Resolved through MokuServerAPI::origin; absent means the configured server.
        std::optional<QString> origin;
        // The session token, asked anew for every request.
        std::function<std::optional<QString>()> credential;
        // Started, never awaited, after every reply that carries a status.
        std::function<void()> refreshUsage;
    };

    // The configured server, the signed-in account's token and its allowance.
    MokuVoiceAPI();
    explicit MokuVoiceAPI(Environment environment);
    ~MokuVoiceAPI() override;

    using TranscriptionCompletion = std::function<void(VoiceResult<QString>)>;
    using HistoryCompletion = std::function<void(VoiceResult<MokuChatHistoryPage>)>;

    // Sends MPEG-4 audio for transcription and reports the text as received.
    void transcribe(const QByteArray& audio, const std::optional<QString>& language,
                    TranscriptionCompletion completion);
    // One page of messages older than `before` (the newest page without it);
    // the limit is held to 1 … 100.
    void loadHistory(const std::optional<QString>& before, int limit, HistoryCompletion completion);
    void loadHistory(const std::optional<QString>& before, HistoryCompletion completion) {
        loadHistory(before, 60, std::move(completion));
    }
    // Drops the request in flight; its completion is never called.
    void cancel();

    bool busy() const { return inFlight_.has_value(); }

private:
    using BodyCompletion = std::function<void(VoiceResult<QByteArray>)>;

    void send(const QString& path, const QByteArray& method, std::optional<QByteArray> body,
              std::optional<QByteArray> contentType, std::optional<QString> speechLanguage, BodyCompletion completion);
    QCoro::Task<> exchange(quint64 generation, QNetworkRequest request, QByteArray method,
                           std::optional<QByteArray> body, core::CancellationToken cancellation,
                           BodyCompletion completion);

    Environment environment_;
    QString origin_;
    std::unique_ptr<QNetworkAccessManager> session_;
    quint64 generation_ = 0;
    std::optional<core::CancellationToken> inFlight_;
};

}  // namespace tavlo::voice
