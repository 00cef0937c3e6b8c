#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <memory>

#include "support/LoopbackHttpServer.h"

namespace tavlo::test {
namespace {

using namespace std::chrono_literals;

class LoopbackHttpServerTest : public ::testing::Test {
protected:
    // Waits for the reply; the caller owns it.
    std::unique_ptr<QNetworkReply> finish(QNetworkReply* reply, int timeoutMs = 5000) {
        std::unique_ptr<QNetworkReply> owned(reply);
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, timeoutMs));
        return owned;
    }

    static int statusOf(QNetworkReply& reply) {
        return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }

    LoopbackHttpServer server;
    QNetworkAccessManager network;
};

TEST_F(LoopbackHttpServerTest, RecordsGetAndPostAndAnswersAsRouted) {
    Response profile = Response::json(200, QJsonObject{{"name", "Ada"}});
    profile.addHeader("X-Trace", "abc");
    server.route("GET", "/api/profile", profile);
    server.route("POST", "/api/notes", [](const RecordedRequest& request) {
        return Response::json(201, QJsonObject{{"echo", request.json().object().value("text")}});
    });

    QNetworkRequest get(server.url("/api/profile?email=a%40b.c&x=1"));
    get.setRawHeader("Authorization", "Bearer t0ken");
    auto got = finish(network.get(get));
    EXPECT_EQ(got->error(), QNetworkReply::NoError);
    EXPECT_EQ(statusOf(*got), 200);
    EXPECT_EQ(got->rawHeader("x-trace"), "abc");
    EXPECT_EQ(QJsonDocument::fromJson(got->readAll()).object().value("name").toString(), "Ada");

    QNetworkRequest post(server.url("/api/notes"));
    post.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    auto posted = finish(network.post(post, R"({"text":"çay ☕"})"));
    EXPECT_EQ(statusOf(*posted), 201);
    EXPECT_EQ(QJsonDocument::fromJson(posted->readAll()).object().value("echo").toString(), "çay ☕");

    const QList<RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/api/profile");
    EXPECT_EQ(requests[0].query.queryItemValue("email", QUrl::FullyDecoded), "a@b.c");
    EXPECT_EQ(requests[0].header("authorization"), "Bearer t0ken");
    EXPECT_FALSE(requests[0].hasHeader("Content-Type"));
    EXPECT_TRUE(requests[0].body.isEmpty());
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].header("Content-Type"), "application/json");
    EXPECT_EQ(requests[1].body, QByteArray(R"({"text":"çay ☕"})"));
    // The client kept its connection open and sent the second request on it.
    EXPECT_EQ(server.connectionCount(), 1);
}

TEST_F(LoopbackHttpServerTest, UnroutedRequestsGet404) {
    server.route("GET", "/api/notes", Response::json(200, QJsonArray{}));
    auto reply = finish(network.deleteResource(QNetworkRequest(server.url("/api/notes"))));
    EXPECT_EQ(statusOf(*reply), 404);
    EXPECT_EQ(server.requests("DELETE", "/api/notes").size(), 1);
}

TEST_F(LoopbackHttpServerTest, RedirectReachesAClientThatRefusesToFollow) {
    server.route("GET", "/start", Response::redirect(302, server.url("/target").toString()));
    server.route("GET", "/target", Response::json(200, QJsonObject{}));

    QNetworkRequest request(server.url("/start"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    auto reply = finish(network.get(request));

    EXPECT_EQ(statusOf(*reply), 302);
    EXPECT_EQ(reply->rawHeader("Location"), server.url("/target").toEncoded());
    EXPECT_EQ(server.requests("GET", "/target").size(), 0);
}

TEST_F(LoopbackHttpServerTest, DelayedReplyArrivesAfterTheDelay) {
    Response slow = Response::json(200, QJsonObject{{"ok", true}});
    slow.delay = 300ms;
    server.route("GET", "/slow", slow);

    QElapsedTimer elapsed;
    elapsed.start();
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(server.url("/slow"))));
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_FALSE(reply->isFinished());
    finish(reply.release());
    EXPECT_GE(elapsed.elapsed(), 300);
}

TEST_F(LoopbackHttpServerTest, DroppedConnectionIsANetworkError) {
    Response dropped;
    dropped.drop = true;
    server.route("GET", "/drop", dropped);

    auto reply = finish(network.get(QNetworkRequest(server.url("/drop"))));

    EXPECT_EQ(reply->error(), QNetworkReply::RemoteHostClosedError);
    EXPECT_FALSE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
    EXPECT_GE(server.requests().size(), 1);
}

TEST_F(LoopbackHttpServerTest, HangingRequestNeverAnswers) {
    Response hanging;
    hanging.hang = true;
    server.route("GET", "/hang", hanging);

    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(server.url("/hang"))));
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_FALSE(QTest::qWaitFor([&] { return reply->isFinished(); }, 200));
    reply->abort();
    EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
}

}  // namespace
}  // namespace tavlo::test
