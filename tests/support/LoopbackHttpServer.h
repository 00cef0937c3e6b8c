#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonDocument>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>
#include <chrono>
#include <functional>
#include <unordered_map>

class QTcpSocket;

namespace tavlo::test {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// "<scheme>://127.0.0.1:<port>"
QUrl loopbackUrl(const QString& scheme, quint16 port);

// One request as it arrived on the wire.
struct RecordedRequest {
    QByteArray method;
    QByteArray target;  // the request target as sent, still percent-encoded
    QString path;       // decoded path without the query
    QUrlQuery query;
    HeaderList headers;  // in arrival order, names as sent
    QByteArray body;

    // Header names compare case-insensitively; the first match wins.
    bool hasHeader(const QByteArray& name) const;
    QByteArray header(const QByteArray& name) const;
    QJsonDocument json() const;
};

// What the server does with a request.
struct Response {
    int status = 200;
    HeaderList headers;
    QByteArray body;
    std::chrono::milliseconds delay{0};  // wait this long before answering (or dropping)
    bool hang = false;                   // never answer; the connection stays open
    bool drop = false;                   // close the connection without an answer
    // Sends the head at once and then the body one byte each this often, then closes.
    std::chrono::milliseconds dripEvery{0};

    Response& addHeader(const QByteArray& name, const QByteArray& value);

    static Response json(int status, const QJsonValue& body);
    static Response redirect(int status, const QString& location);
};

// A scripted HTTP/1.1 server on 127.0.0.1 that plays a remote service for the
// real client code: it routes by method and exact path, records every request,
// answers with any status, headers and body, and can delay, hang or drop.
// Content-Length request bodies and keep-alive connections are supported;
// chunked request bodies are answered with 501. Unrouted requests get 404.
class LoopbackHttpServer : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<Response(const RecordedRequest&)>;

    explicit LoopbackHttpServer(QObject* parent = nullptr);
    ~LoopbackHttpServer() override;

    QUrl origin() const;  // "http://127.0.0.1:<port>"
    QUrl url(const QString& pathAndQuery) const;

    // A later route for the same method and path replaces the earlier one.
    void route(const QByteArray& method, const QString& path, Response response);
    void route(const QByteArray& method, const QString& path, Handler handler);

    QList<RecordedRequest> requests() const { return requests_; }
    QList<RecordedRequest> requests(const QByteArray& method, const QString& path) const;
    void clearRequests() { requests_.clear(); }
    // Spins the event loop until at least `count` requests arrived in total.
    bool waitForRequests(int count, int timeoutMs = 5000);

    // Connections accepted so far: shows whether a client reused a keep-alive connection.
    int connectionCount() const { return connectionCount_; }
    // Body bytes sent so far by answers that drip: shows that a slow answer is still moving.
    int drippedBytes() const { return drippedBytes_; }

signals:
    void requestReceived(const tavlo::test::RecordedRequest& request);

private:
    struct Connection {
        QByteArray buffer;
        bool answering = false;  // answers go out in request order, so later requests wait
    };

    void accept();
    void serve(QTcpSocket* socket);
    // Returns false when the connection ends with this answer.
    bool answer(QTcpSocket* socket, const QByteArray& method, bool keepAlive, const Response& response);
    static QByteArray head(bool keepAlive, const Response& response);
    void drip(QTcpSocket* socket, const Response& response);
    void answerLater(QTcpSocket* socket, const QByteArray& method, bool keepAlive, const Response& response);
    Response responseFor(const RecordedRequest& request) const;

    QTcpServer server_;
    QHash<QByteArray, Handler> routes_;
    QList<RecordedRequest> requests_;
    std::unordered_map<QTcpSocket*, Connection> connections_;
    int connectionCount_ = 0;
    int drippedBytes_ = 0;
};

}  // namespace tavlo::test
