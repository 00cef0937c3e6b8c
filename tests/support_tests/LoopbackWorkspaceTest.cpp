#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <memory>

#include "support/LoopbackWorkspace.h"

namespace tavlo::test {
namespace {

class LoopbackWorkspaceTest : public ::testing::Test {
protected:
    struct Answer {
        int status = 0;
        QJsonObject body;
    };
    Answer send(const QByteArray& method, const QByteArray& token, const QJsonObject& body = {}) {
        QNetworkRequest request(server.url(LoopbackWorkspace::kPath));
        if (!token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token);
        std::unique_ptr<QNetworkReply> reply(
            method == "PUT" ? network.put(request, QJsonDocument(body).toJson(QJsonDocument::Compact))
                            : network.get(request));
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 5000));
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                QJsonDocument::fromJson(reply->readAll()).object()};
    }

    LoopbackHttpServer server;
    LoopbackWorkspace workspace{server};
    QNetworkAccessManager network;
};

TEST_F(LoopbackWorkspaceTest, KeepsOneLayoutPerAccountWithRevisions) {
    const QJsonObject layout{{"version", 2}, {"drawers", QJsonArray()}, {"items", QJsonArray()}};
    EXPECT_EQ(send("GET", "tok-a").body, (QJsonObject{{"revision", 0}}));

    Answer stored = send("PUT", "tok-a", {{"revision", 0}, {"snapshot", layout}});
    EXPECT_EQ(stored.status, 200);
    EXPECT_EQ(stored.body, (QJsonObject{{"revision", 1}}));
    EXPECT_EQ(send("GET", "tok-a").body, (QJsonObject{{"revision", 1}, {"snapshot", layout}}));
    EXPECT_EQ(send("GET", "tok-b").body, (QJsonObject{{"revision", 0}}));

    // A store based on an old revision is a conflict and changes nothing.
    EXPECT_EQ(send("PUT", "tok-a", {{"revision", 0}, {"snapshot", QJsonObject()}}).status, 409);
    EXPECT_EQ(workspace.layout("tok-a").revision, 1);
    EXPECT_EQ(send("PUT", "tok-a", {{"revision", 1}}).status, 400);
    EXPECT_EQ(send("GET", "").status, 401);
}

TEST_F(LoopbackWorkspaceTest, AnInterceptionRunsWhileTheClientWaitsAndMayAnswerInstead) {
    QStringList seen;
    workspace.interceptNext("GET", [&](const RecordedRequest& request) {
        seen << QString::fromUtf8(request.header("Authorization"));
        workspace.storeElsewhere("tok-a", QJsonObject{{"version", 2}});
        return std::optional<Response>();
    });
    workspace.interceptNext("GET", [](const RecordedRequest&) { return std::optional(Response::json(503, {})); });
    EXPECT_EQ(send("GET", "tok-a").body.value("revision"), 1);
    EXPECT_EQ(seen, QStringList{"Bearer tok-a"});
    EXPECT_EQ(send("GET", "tok-a").status, 503);
    EXPECT_EQ(send("GET", "tok-a").status, 200);
    EXPECT_EQ(workspace.requests("GET").size(), 3);
}

}  // namespace
}  // namespace tavlo::test
