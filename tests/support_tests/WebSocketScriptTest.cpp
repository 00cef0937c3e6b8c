#include <gtest/gtest.h>

#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

#include "support/WebSocketScript.h"

namespace tavlo::test {
namespace {

TEST(WebSocketScriptTest, RoundTripWithScriptedReplyAndClose) {
    WebSocketScript script;
    script.replyToText(QRegularExpression(R"("type":"ping")"), {R"({"type":"pong"})"});

    QWebSocket client;
    QStringList clientReceived;
    QObject::connect(&client, &QWebSocket::textMessageReceived,
                     [&](const QString& message) { clientReceived.append(message); });
    QNetworkRequest request(script.url().resolved(QUrl("/live?model=m1")));
    request.setRawHeader("Authorization", "Bearer s3cret");
    client.open(request);
    ASSERT_TRUE(script.waitForConnections(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.state() == QAbstractSocket::ConnectedState; }, 5000));

    client.sendTextMessage(R"({"type":"ping"})");
    client.sendBinaryMessage(QByteArray("\x00\x01", 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return clientReceived.size() == 1; }, 5000));
    EXPECT_EQ(clientReceived.first(), R"({"type":"pong"})");

    script.send("from server");
    ASSERT_TRUE(QTest::qWaitFor([&] { return clientReceived.size() == 2; }, 5000));
    EXPECT_EQ(clientReceived.last(), "from server");

    ASSERT_TRUE(script.waitForBinaries(1));
    EXPECT_EQ(script.receivedTexts(), QStringList{R"({"type":"ping"})"});
    EXPECT_EQ(script.receivedBinaries().first(), QByteArray("\x00\x01", 2));
    const RecordedRequest handshake = script.handshakes().first();
    EXPECT_EQ(handshake.path, "/live");
    EXPECT_EQ(handshake.query.queryItemValue("model"), "m1");
    EXPECT_EQ(handshake.header("authorization"), "Bearer s3cret");

    QSignalSpy disconnected(&client, &QWebSocket::disconnected);
    script.close(QWebSocketProtocol::CloseCodePolicyViolated, "bye");
    ASSERT_TRUE(disconnected.wait(5000));
    EXPECT_EQ(client.closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);
    EXPECT_EQ(client.closeReason(), "bye");
    EXPECT_TRUE(script.waitForNoConnection());
}

TEST(WebSocketScriptTest, ACloseFrameIsToldFromADroppedConnection) {
    WebSocketScript script;
    auto connectClient = [&](QWebSocket& client) {
        client.open(QNetworkRequest(script.url()));
        return QTest::qWaitFor([&] { return client.state() == QAbstractSocket::ConnectedState; }, 5000);
    };
    QWebSocket closing;
    ASSERT_TRUE(connectClient(closing));
    closing.close(QWebSocketProtocol::CloseCodeNormal);
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.endedConnections() == 1; }, 5000));
    QWebSocket dropping;
    ASSERT_TRUE(connectClient(dropping));
    dropping.abort();
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.endedConnections() == 2; }, 5000));
    EXPECT_EQ(script.closeFrames(), QList<int>{1000});
}

}  // namespace
}  // namespace tavlo::test
