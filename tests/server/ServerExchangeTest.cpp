#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include "server/ServerError.h"
#include "server/ServerExchange.h"
#include "server/ServerFixture.h"

namespace tavlo::test {
namespace {

using server::HttpResponse;
using server::TransportError;
using namespace std::chrono_literals;

constexpr std::chrono::seconds kLimit{20};

// A server that answers one request with a body the test hands out piece by piece.
class TrickleServer {
public:
    TrickleServer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] { socket_ = server_.nextPendingConnection(); });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/api/audio").arg(server_.serverPort())); }

    bool waitForRequest() {
        return QTest::qWaitFor(
            [this] {
                if (socket_) request_ += socket_->readAll();
                return request_.contains("\r\n\r\n");
            },
            10000);
    }
    void sendHead(int length) {
        socket_->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(length) + "\r\n\r\n");
    }
    void send(const QByteArray& piece) { socket_->write(piece); }

private:
    QTcpServer server_;
    QPointer<QTcpSocket> socket_;
    QByteArray request_;
};

// One exchange started without waiting for it, so the test can move the clock meanwhile.
struct RunningExchange {
    bool done = false;
    std::optional<HttpResponse> response;
    std::optional<TransportError::Kind> failure;

    QCoro::Task<> run(QCoro::Task<std::optional<HttpResponse>> task) {
        try {
            response = co_await task;
        } catch (const TransportError& error) {
            failure = error.kind();
        }
        done = true;
    }
};

class ServerExchangeTest : public ServerTest {
protected:
    // Starts a GET on `session` and returns the reply the session made for it.
    QNetworkReply* start(QNetworkAccessManager& session, const QUrl& url,
                         std::optional<std::chrono::milliseconds> wholeDeadline = std::nullopt) {
        running.run(server::exchange(session, server::serverRequest(url, origin(), std::nullopt), "GET", std::nullopt,
                                     clock, kLimit, {}, wholeDeadline));
        return session.findChild<QNetworkReply*>();
    }
    // Waits until the reply has received `bytes` of its body, or ended (the exchange then let it go).
    static bool received(QPointer<QNetworkReply> reply, qint64 bytes) {
        return QTest::qWaitFor([&] { return !reply || reply->isFinished() || reply->bytesAvailable() >= bytes; },
                               10000);
    }

    // Starts a GET on the trickle server and answers its head, announcing a four-byte body.
    QNetworkReply* startTrickle(std::optional<std::chrono::milliseconds> wholeDeadline = std::nullopt) {
        QNetworkReply* reply = start(trickleSession, trickle.url(), wholeDeadline);
        EXPECT_TRUE(trickle.waitForRequest());
        trickle.sendHead(4);
        return reply;
    }

    RunningExchange running;
    TrickleServer trickle;
    QNetworkAccessManager trickleSession;
};

TEST_F(ServerExchangeTest, ABodyThatKeepsFlowingOutlastsTheLimit) {
    QNetworkReply* reply = startTrickle();
    for (int piece = 1; piece <= 4; ++piece) {
        trickle.send("x");
        ASSERT_TRUE(received(reply, piece));
        clock.advance(kLimit * 3 / 4);  // four pieces span three times the limit
        ASSERT_FALSE(running.failure) << "cut off after piece " << piece;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.done; }, 10000));
    ASSERT_TRUE(running.response);
    EXPECT_EQ(running.response->status, 200);
    EXPECT_EQ(running.response->body, "xxxx");
}

// With a whole deadline, a body that keeps flowing is cut off there all the same, neither sooner nor later.
TEST_F(ServerExchangeTest, ABodyThatKeepsFlowingEndsAtTheWholeDeadline) {
    const auto started = clock.uptime();
    QNetworkReply* reply = startTrickle(kLimit * 2);
    for (int piece = 1; piece <= 3; ++piece) {
        trickle.send("x");
        ASSERT_TRUE(received(reply, piece));
        ASSERT_FALSE(running.done) << "cut off after piece " << piece;
        clock.advance(std::min<std::chrono::milliseconds>(kLimit * 3 / 4, started + kLimit * 2 - clock.uptime()));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.done; }, 10000));
    EXPECT_EQ(running.failure, TransportError::Kind::TimedOut);
    EXPECT_EQ(clock.uptime() - started, kLimit * 2);
}

TEST_F(ServerExchangeTest, ABodyThatStopsTimesOutOneLimitAfterTheLastPiece) {
    QNetworkReply* reply = startTrickle();
    trickle.send("x");
    ASSERT_TRUE(received(reply, 1));
    clock.advance(kLimit - 1s);
    EXPECT_FALSE(running.done);
    clock.advance(1s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.done; }, 10000));
    EXPECT_EQ(running.failure, TransportError::Kind::TimedOut);
}

TEST_F(ServerExchangeTest, ASessionDestroyedMidRequestEndsTheWait) {
    server.route("GET", "/api/profile", hanging());
    auto session = std::make_unique<QNetworkAccessManager>();
    start(*session, server.url("/api/profile"));
    ASSERT_TRUE(server.waitForRequests(1));
    session.reset();
    EXPECT_TRUE(running.done);
    EXPECT_EQ(running.failure, TransportError::Kind::Failed);
}

}  // namespace
}  // namespace tavlo::test
