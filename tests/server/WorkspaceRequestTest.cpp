#include <QJsonDocument>

#include "core/ZiboLanguage.h"
#include "server/AccountFailure.h"
#include "server/MokuServerAPI.h"
#include "server/MokuVoiceError.h"
#include "server/MokuWorkspaceAPI.h"
#include "server/ServerError.h"
#include "server/ServerFixture.h"

namespace tavlo::test {
namespace {

using server::AccountFailure;
using server::MokuVoiceError;

class WorkspaceRequestTest : public ServerTest {
protected:
    WorkspaceRequestTest() {
        configureServer();
        server::MokuServerAPI::setSession(QStringLiteral("tok-123"), origin());
    }

    QCoro::Task<QByteArray> call(QString path, QString method = QStringLiteral("GET"),
                                 std::optional<QJsonObject> json = std::nullopt,
                                 std::optional<QByteArray> audio = std::nullopt) {
        return api.request(std::move(path), std::move(method), std::move(json), std::move(audio));
    }

    // The failure of one call, as the exception it threw.
    std::exception_ptr failureOf(QCoro::Task<QByteArray> task) {
        try {
            await(std::move(task));
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }

    server::MokuWorkspaceAPI api{clock};
};

TEST_F(WorkspaceRequestTest, SendsTheStandardHeadersAndReturnsTheBodyUnchanged) {
    server.route("GET", "/api/assistant/history", answer(200, "raw \x01 bytes"));
    EXPECT_EQ(await(call("/api/assistant/history")), "raw \x01 bytes");

    const RecordedRequest sent = server.requests().first();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.header("Authorization"), "Bearer tok-123");
    EXPECT_EQ(sent.header("Origin"), origin().toUtf8());
    EXPECT_EQ(sent.header("X-Zibo-Language"), core::ZiboLanguage::code().toUtf8());
    EXPECT_FALSE(sent.hasHeader("Content-Type"));
    EXPECT_TRUE(sent.body.isEmpty());
    EXPECT_FALSE(sent.hasHeader("Cookie"));
}

TEST_F(WorkspaceRequestTest, JsonAndAudioBodies) {
    server.route("POST", "/api/assistant/step", answer(204));
    EXPECT_EQ(await(call("/api/assistant/step", "POST", QJsonObject{{"text", "merhaba"}})), QByteArray());
    RecordedRequest sent = server.requests().last();
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
    EXPECT_EQ(sent.json().object(), (QJsonObject{{"text", "merhaba"}}));

    server.route("PUT", "/api/meetings/audio", answer(200, "ok"));
    await(call("/api/meetings/audio", "PUT", QJsonObject{{"ignored", true}}, QByteArray("m4a-bytes")));
    sent = server.requests().last();
    EXPECT_EQ(sent.method, "PUT");
    EXPECT_EQ(sent.header("Content-Type"), "audio/mp4");
    EXPECT_EQ(sent.body, "m4a-bytes");

    // A method without a body goes out as given, with no content type.
    server.route("POST", "/api/assistant/cancel", answer(200));
    await(call("/api/assistant/cancel", "POST"));
    sent = server.requests().last();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_FALSE(sent.hasHeader("Content-Type"));
}

TEST_F(WorkspaceRequestTest, FollowsTheLanguageChoice) {
    server.route("GET", "/api/x", answer(200));
    core::ZiboLanguage::apply(core::ZiboLanguage::En);
    await(call("/api/x"));
    core::ZiboLanguage::apply(core::ZiboLanguage::Tr);
    await(call("/api/x"));
    core::ZiboLanguage::apply(core::ZiboLanguage::System);
    EXPECT_EQ(server.requests()[0].header("X-Zibo-Language"), "en");
    EXPECT_EQ(server.requests()[1].header("X-Zibo-Language"), "tr");
}

TEST_F(WorkspaceRequestTest, StatusesBecomeOneReadableError) {
    struct Case {
        Response response;
        QString expectedText;
    };
    const QJsonObject withMessage{{"message", "Sunucu mesajı"}};
    const Case cases[] = {
        {Response::json(500, withMessage), "Sunucu mesajı"},
        {Response::json(404, withMessage), "Sunucu mesajı"},
        {Response::json(403, QJsonObject{{"message", ""}}), ""},
        {Response::json(403, QJsonObject{{"code", "FREE_AI_LIMIT"}}), "İstek tamamlanamadı. Yeniden dene (403)."},
        {answer(404, "<html>missing</html>"),
         "Bu özellik bağlı olduğun sunucuda henüz yok. Güncel yerel API ile test et."},
        {answer(401), "Zibo hesabı oturumun sona ermiş. Yeniden giriş yap."},
        {answer(429), "Kullanım sınırına ulaşıldı. Biraz sonra yeniden deneyebilirsin."},
        {answer(503), "Zibo’nun AI bağlantısı şu anda kullanılamıyor. Biraz sonra yeniden dene."},
        {answer(500, "<html>oops</html>"), "İstek tamamlanamadı. Yeniden dene (500)."},
        {Response::json(500, QJsonObject{{"message", 12}}), "İstek tamamlanamadı. Yeniden dene (500)."},
        {Response::redirect(302, server.url("/api/elsewhere").toString()), "İstek tamamlanamadı. Yeniden dene (302)."},
    };
    server.route("GET", "/api/elsewhere", answer(200, "followed"));
    for (const Case& c : cases) {
        server.route("GET", "/api/case", c.response);
        const std::exception_ptr failure = failureOf(call("/api/case"));
        ASSERT_TRUE(failure) << c.response.status;
        EXPECT_EQ(server::userReadableText(failure), c.expectedText) << c.response.status;
    }
    // 401 ends nothing here: the session is still in place.
    EXPECT_EQ(server::MokuServerAPI::credential(), "tok-123");
    // The redirect was answered, not followed.
    EXPECT_EQ(server.requests("GET", "/api/elsewhere").size(), 0);
}

TEST_F(WorkspaceRequestTest, ErrorKinds) {
    server.route("GET", "/api/kind", Response::json(500, QJsonObject{{"message", "x"}}));
    EXPECT_THROW(await(call("/api/kind")), AccountFailure);
    server.route("GET", "/api/kind", answer(503));
    try {
        await(call("/api/kind"));
        FAIL();
    } catch (const MokuVoiceError& error) {
        EXPECT_EQ(error, MokuVoiceError::http(503));
    }
}

TEST_F(WorkspaceRequestTest, NoSessionOrNoUsableServerMeansNoTraffic) {
    server::MokuServerAPI::setSession(std::nullopt, origin());
    try {
        await(call("/api/notes"));
        FAIL();
    } catch (const MokuVoiceError& error) {
        EXPECT_EQ(error, MokuVoiceError::missingKey());
        EXPECT_EQ(error.userText(), "Önce Zibo hesabınla giriş yap.");
    }

    for (const char* unusable : {"", "http://10.0.0.2:8080", "ftp://127.0.0.1"}) {
        environment.set("MOKU_API_URL", unusable);
        server::MokuServerAPI::setSession(QStringLiteral("tok"), QString::fromUtf8(unusable));
        EXPECT_THROW(await(call("/api/notes")), MokuVoiceError) << unusable;
        server::MokuServerAPI::setSession(std::nullopt, QString::fromUtf8(unusable));
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(WorkspaceRequestTest, TransportFailuresAndTimeOuts) {
    server.route("GET", "/api/drop", dropped());
    EXPECT_THROW(await(call("/api/drop")), server::TransportError);

    server.route("GET", "/api/hang", hanging());
    QCoro::Task<QByteArray> pending = call("/api/hang");
    ASSERT_TRUE(server.waitForRequests(2));
    clock.advance(server::MokuWorkspaceAPI::kTimeout - std::chrono::seconds(1));
    QTest::qWait(20);
    EXPECT_FALSE(pending.isReady());
    clock.advance(std::chrono::seconds(1));
    try {
        await(std::move(pending));
        FAIL();
    } catch (const server::TransportError& error) {
        EXPECT_EQ(error.kind(), server::TransportError::Kind::TimedOut);
    }
}

TEST_F(WorkspaceRequestTest, ACancelledTokenAbortsTheRequestInFlight) {
    server.route("POST", "/api/assistant/start", hanging());
    core::CancellationToken cancellation;
    bool failedAsCancelled = false;
    auto run = [&]() -> QCoro::Task<> {
        try {
            co_await api.request(QStringLiteral("/api/assistant/start"), QStringLiteral("POST"), QJsonObject{},
                                 std::nullopt, cancellation);
        } catch (const server::CancelledError&) {
            failedAsCancelled = true;
        }
    };
    run();
    ASSERT_TRUE(server.waitForRequests(1));
    cancellation.cancel();
    EXPECT_TRUE(QTest::qWaitFor([&] { return failedAsCancelled; }, 5000));
}

}  // namespace
}  // namespace tavlo::test
