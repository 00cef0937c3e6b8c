#include <QJsonArray>
#include <QJsonObject>

#include "server/ServerFixture.h"
#include "voice/MokuVoiceAPI.h"

namespace tavlo::test {
namespace {

using server::MokuVoiceError;
using voice::MokuChatHistoryPage;
using voice::MokuVoiceAPI;
using voice::VoiceResult;

class VoiceAPITest : public ServerTest {
protected:
    template <typename T>
    struct Outcome {
        std::optional<VoiceResult<T>> result;
        int calls = 0;
    };

    std::unique_ptr<MokuVoiceAPI> makeApi(std::optional<QString> token = QStringLiteral("tok-9"),
                                          std::optional<QString> at = std::nullopt) {
        return std::make_unique<MokuVoiceAPI>(
            MokuVoiceAPI::Environment{clock, core::systemScheduler(), at.value_or(origin()), [token] { return token; },
                                      [this] { ++usageRefreshes; }});
    }

    template <typename T>
    auto into(Outcome<T>& outcome) {
        return [&outcome](VoiceResult<T> result) {
            outcome.result = std::move(result);
            ++outcome.calls;
        };
    }

    template <typename T>
    bool finish(const Outcome<T>& outcome) {
        return QTest::qWaitFor([&] { return outcome.calls > 0; }, 10000);
    }

    static QString textOf(const std::optional<VoiceResult<QString>>& result) {
        if (!result) return QStringLiteral("<none>");
        if (auto* error = std::get_if<MokuVoiceError>(&*result)) return QStringLiteral("error:") + error->userText();
        return std::get<QString>(*result);
    }

    static QString errorText(const MokuVoiceError& error) { return QStringLiteral("error:") + error.userText(); }

    int usageRefreshes = 0;
    std::unique_ptr<MokuVoiceAPI> api = makeApi();
};

TEST_F(VoiceAPITest, TranscriptionSendsTheAudioWithItsHeaders) {
    server.route("POST", "/api/ai/transcription", Response::json(200, QJsonObject{{"text", "  merhaba"}}));
    Outcome<QString> outcome;
    api->transcribe("m4a-bytes", QStringLiteral("tr"), into(outcome));
    ASSERT_TRUE(finish(outcome));
    EXPECT_EQ(textOf(outcome.result), "  merhaba");
    const RecordedRequest sent = server.requests().first();
    EXPECT_EQ(sent.body, "m4a-bytes");
    EXPECT_EQ(sent.header("Content-Type"), "audio/mp4");
    EXPECT_EQ(sent.header("X-Zibo-Speech-Language"), "tr");
    EXPECT_EQ(sent.header("Authorization"), "Bearer tok-9");
    EXPECT_EQ(sent.header("Origin"), origin().toUtf8());
    EXPECT_TRUE(sent.hasHeader("X-Zibo-Language"));
    EXPECT_EQ(usageRefreshes, 1);
    EXPECT_FALSE(api->busy());
}

TEST_F(VoiceAPITest, TranscriptionRepliesThatAreNotUsable) {
    const QString unusable = errorText(MokuVoiceError::transcription());
    const QJsonObject replies[] = {QJsonObject{{"text", "  \n"}}, QJsonObject{{"text", QString(2001, 'a')}},
                                   QJsonObject{{"text", 5}}, QJsonObject{}};
    for (const QJsonObject& reply : replies) {
        server.route("POST", "/api/ai/transcription", Response::json(200, reply));
        Outcome<QString> outcome;
        api->transcribe("a", std::nullopt, into(outcome));
        ASSERT_TRUE(finish(outcome));
        EXPECT_EQ(textOf(outcome.result), unusable);
    }
    EXPECT_FALSE(server.requests().first().hasHeader("X-Zibo-Speech-Language"));
    server.route("POST", "/api/ai/transcription", Response::json(200, QJsonObject{{"text", QString(2000, 'a')}}));
    Outcome<QString> longest;
    api->transcribe("a", std::nullopt, into(longest));
    ASSERT_TRUE(finish(longest));
    EXPECT_EQ(textOf(longest.result).size(), 2000);
}

TEST_F(VoiceAPITest, EarlyFailuresCompleteAtOnceAndLeaveTheRequestInFlight) {
    server.route("GET", "/api/chat/messages", hanging());
    Outcome<MokuChatHistoryPage> history;
    api->loadHistory(std::nullopt, into(history));
    ASSERT_TRUE(server.waitForRequests(1));

    Outcome<QString> empty, huge;
    api->transcribe(QByteArray(), std::nullopt, into(empty));
    api->transcribe(QByteArray(5'000'000, 'x'), std::nullopt, into(huge));
    EXPECT_EQ(textOf(empty.result), "error:Tam duyamadım. Bir kez daha söyler misin?");
    EXPECT_EQ(huge.calls, 1);
    EXPECT_TRUE(api->busy());

    auto signedOut = makeApi(std::nullopt);
    auto badOrigin = makeApi(QStringLiteral("tok"), QStringLiteral("http://example.com"));
    for (MokuVoiceAPI* each : {signedOut.get(), badOrigin.get()}) {
        Outcome<QString> outcome;
        each->transcribe("a", std::nullopt, into(outcome));
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(textOf(outcome.result), errorText(MokuVoiceError::missingKey()));
    }
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(VoiceAPITest, ANewRequestSupersedesTheOneInFlight) {
    server.route("POST", "/api/ai/transcription",
                 delayed(std::chrono::milliseconds(300), Response::json(200, QJsonObject{{"text", "eski"}})));
    server.route("GET", "/api/chat/messages", Response::json(200, QJsonObject{{"messages", QJsonArray()}}));
    Outcome<QString> transcription;
    Outcome<MokuChatHistoryPage> history;
    api->transcribe("a", std::nullopt, into(transcription));
    ASSERT_TRUE(server.waitForRequests(1));
    api->loadHistory(std::nullopt, into(history));
    ASSERT_TRUE(finish(history));
    QTest::qWait(600);
    EXPECT_EQ(transcription.calls, 0);
    EXPECT_EQ(usageRefreshes, 1);

    api->loadHistory(std::nullopt, into(history));
    api->cancel();
    QTest::qWait(300);
    EXPECT_EQ(history.calls, 1);
}

TEST_F(VoiceAPITest, StatusesAndTransportFailures) {
    const struct {
        Response response;
        QString expected;
    } cases[] = {
        {Response::json(403, QJsonObject{{"code", "FREE_AI_LIMIT"}}), errorText(MokuVoiceError::freeLimit())},
        {Response::json(403, QJsonObject{{"code", "OTHER"}}), "error:İstek tamamlanamadı. Yeniden dene (403)."},
        {answer(403, "not json"), errorText(MokuVoiceError::http(403))},
        {answer(401), "error:Zibo hesabı oturumun sona ermiş. Yeniden giriş yap."},
        {answer(503), errorText(MokuVoiceError::http(503))},
        {Response::redirect(302, "http://127.0.0.1:1/elsewhere"), errorText(MokuVoiceError::http(302))},
    };
    int expectedRefreshes = 0;
    for (const auto& each : cases) {
        server.route("POST", "/api/ai/transcription", each.response);
        Outcome<QString> outcome;
        api->transcribe("a", std::nullopt, into(outcome));
        ASSERT_TRUE(finish(outcome));
        EXPECT_EQ(textOf(outcome.result), each.expected);
        EXPECT_EQ(usageRefreshes, ++expectedRefreshes);
    }
    server.route("POST", "/api/ai/transcription", dropped());
    Outcome<QString> outcome;
    api->transcribe("a", std::nullopt, into(outcome));
    ASSERT_TRUE(finish(outcome));
    EXPECT_EQ(textOf(outcome.result), errorText(MokuVoiceError::connection()));
    EXPECT_EQ(usageRefreshes, expectedRefreshes);
}

TEST_F(VoiceAPITest, HistoryQueryClampsTheLimitAndEncodesBefore) {
    server.route("GET", "/api/chat/messages", Response::json(200, QJsonObject{{"messages", QJsonArray()}}));
    const struct {
        std::optional<QString> before;
        int limit;
        QByteArray target;
    } cases[] = {
        {std::nullopt, 0, "/api/chat/messages?limit=1"},
        {std::nullopt, 500, "/api/chat/messages?limit=100"},
        {QStringLiteral("a b&c=d/é"), 60, "/api/chat/messages?limit=60&before=a%20b%26c%3Dd%2F%C3%A9"},
        {QStringLiteral("msg-1.x_~"), 60, "/api/chat/messages?limit=60&before=msg-1.x_~"},
    };
    for (const auto& each : cases) {
        Outcome<MokuChatHistoryPage> outcome;
        api->loadHistory(each.before, each.limit, into(outcome));
        ASSERT_TRUE(finish(outcome));
        EXPECT_EQ(server.requests().last().target, each.target);
        EXPECT_EQ(server.requests().last().query.queryItemValue("before", QUrl::FullyDecoded),
                  each.before.value_or(QString()));
    }
}

TEST_F(VoiceAPITest, HistoryPageIsReadLeniently) {
    const QJsonArray messages{
        QJsonObject{{"id", "1"},
                    {"role", "user"},
                    {"content", "saat kaç"},
                    {"createdAt", "2026-03-01T10:00:00.500Z"},
                    {"includeInContext", true},
                    {"action", "timer"}},
        QJsonObject{{"id", "2"},
                    {"role", "assistant"},
                    {"content", "on"},
                    {"createdAt", "2026-03-01T10:00:01Z"},
                    {"action", "dance"}},
        QJsonObject{{"id", "3"}, {"role", "system"}, {"content", "x"}, {"includeInContext", "yes"}},
        QJsonObject{{"id", 4}, {"role", "user"}, {"content", "skipped"}},
        QJsonObject{{"role", "user"}, {"content", "skipped"}},
    };
    server.route("GET", "/api/chat/messages", Response::json(200, QJsonObject{{"messages", messages}}));
    Outcome<MokuChatHistoryPage> outcome;
    api->loadHistory(std::nullopt, into(outcome));
    ASSERT_TRUE(finish(outcome));
    const auto& page = std::get<MokuChatHistoryPage>(*outcome.result);
    EXPECT_FALSE(page.hasMore);
    ASSERT_EQ(page.messages.size(), 3);
    EXPECT_TRUE(page.messages[0].isUser);
    EXPECT_EQ(page.messages[0].action, voice::MokuVoiceCommand::Action::timer);
    EXPECT_TRUE(page.messages[0].includeInContext);
    EXPECT_EQ(page.messages[0].createdAt, QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0, 500), Qt::UTC));
    EXPECT_FALSE(page.messages[1].isUser);
    EXPECT_FALSE(page.messages[1].action);
    EXPECT_EQ(page.messages[1].createdAt, QDateTime(QDate(2026, 3, 1), QTime(10, 0, 1), Qt::UTC));
    EXPECT_FALSE(page.messages[2].isUser);
    EXPECT_FALSE(page.messages[2].includeInContext);
    EXPECT_EQ(page.messages[2].createdAt, clock.now());
    EXPECT_FALSE(page.messages[2].isNotification);

    const QJsonValue invalidReplies[] = {QJsonArray(), QJsonObject{{"messages", QJsonObject()}},
                                         QJsonObject{{"messages", QJsonArray{QJsonObject(), 3}}}};
    for (const QJsonValue& reply : invalidReplies) {
        server.route("GET", "/api/chat/messages", Response::json(200, reply));
        Outcome<MokuChatHistoryPage> invalid;
        api->loadHistory(std::nullopt, into(invalid));
        ASSERT_TRUE(finish(invalid));
        EXPECT_EQ(std::get<MokuVoiceError>(*invalid.result), MokuVoiceError::invalid());
    }
    server.route("GET", "/api/chat/messages",
                 Response::json(200, QJsonObject{{"messages", QJsonArray()}, {"hasMore", true}}));
    Outcome<MokuChatHistoryPage> more;
    api->loadHistory(std::nullopt, into(more));
    ASSERT_TRUE(finish(more));
    EXPECT_TRUE(std::get<MokuChatHistoryPage>(*more.result).hasMore);
}

}  // namespace
}  // namespace tavlo::test
