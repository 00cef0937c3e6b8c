#include "support/LoopbackHttpServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <optional>
#include <stdexcept>

namespace tavlo::test {

namespace {

QByteArray routeKey(const QByteArray& method, const QString& path) {
    return method + ' ' + path.toUtf8();
}

QByteArray reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 202:
            return "Accepted";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 304:
            return "Not Modified";
        case 307:
            return "Temporary Redirect";
        case 308:
            return "Permanent Redirect";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 409:
            return "Conflict";
        case 413:
            return "Content Too Large";
        case 422:
            return "Unprocessable Content";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return "Status";
    }
}

bool mayCarryBody(int status) {
    return status >= 200 && status != 204 && status != 304;
}

const QByteArray* findHeader(const HeaderList& headers, const QByteArray& name) {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return &value;
    return nullptr;
}

enum class ParseState { Incomplete, Complete, Malformed, Unsupported };

struct Parsed {
    ParseState state = ParseState::Incomplete;
    RecordedRequest request;
    qsizetype consumed = 0;
    bool keepAlive = true;
};

// Reads one request from the front of the buffer.
Parsed parseRequest(const QByteArray& buffer) {
    Parsed parsed;
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) return parsed;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        parsed.state = ParseState::Malformed;
        return parsed;
    }
    RecordedRequest& request = parsed.request;
    request.method = requestLine[0];
    request.target = requestLine[1];
    const QUrl url = QUrl::fromEncoded(request.target);
    request.path = url.path(QUrl::FullyDecoded);
    request.query = QUrlQuery(url);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            parsed.state = ParseState::Malformed;
            return parsed;
        }
        request.headers.emplaceBack(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    if (request.hasHeader("Transfer-Encoding")) {
        parsed.state = ParseState::Unsupported;
        return parsed;
    }
    qsizetype contentLength = 0;
    if (request.hasHeader("Content-Length")) {
        bool ok = false;
        contentLength = request.header("Content-Length").toLongLong(&ok);
        if (!ok || contentLength < 0) {
            parsed.state = ParseState::Malformed;
            return parsed;
        }
    }
    const qsizetype bodyStart = headerEnd + 4;
    if (buffer.size() - bodyStart < contentLength) return parsed;
    request.body = buffer.mid(bodyStart, contentLength);
    parsed.consumed = bodyStart + contentLength;
    const QByteArray connection = request.header("Connection").toLower();
    parsed.keepAlive = requestLine[2] == "HTTP/1.1" ? connection != "close" : connection == "keep-alive";
    parsed.state = ParseState::Complete;
    return parsed;
}

}  // namespace

bool RecordedRequest::hasHeader(const QByteArray& name) const {
    return findHeader(headers, name) != nullptr;
}

QByteArray RecordedRequest::header(const QByteArray& name) const {
    const QByteArray* value = findHeader(headers, name);
    return value ? *value : QByteArray();
}

QJsonDocument RecordedRequest::json() const {
    return QJsonDocument::fromJson(body);
}

Response& Response::addHeader(const QByteArray& name, const QByteArray& value) {
    headers.emplaceBack(name, value);
    return *this;
}

Response Response::json(int status, const QJsonValue& body) {
    Response response;
    response.status = status;
    response.addHeader("Content-Type", "application/json");
    response.body = body.isArray() ? QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact)
                    : body.isObject()
                        ? QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact)
                        // A bare scalar: wrap it in an array and strip the brackets.
                        : QJsonDocument(QJsonArray{body}).toJson(QJsonDocument::Compact).chopped(1).mid(1);
    return response;
}

Response Response::redirect(int status, const QString& location) {
    Response response;
    response.status = status;
    response.addHeader("Location", location.toUtf8());
    return response;
}

LoopbackHttpServer::LoopbackHttpServer(QObject* parent) : QObject(parent) {
    if (!server_.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("loopback HTTP server cannot listen: " + server_.errorString().toStdString());
    connect(&server_, &QTcpServer::newConnection, this, &LoopbackHttpServer::accept);
}

LoopbackHttpServer::~LoopbackHttpServer() {
    for (auto& [socket, connection] : connections_) {
        disconnect(socket, nullptr, this, nullptr);
        delete socket;
    }
}

QUrl loopbackUrl(const QString& scheme, quint16 port) {
    QUrl url;
    url.setScheme(scheme);
    url.setHost("127.0.0.1");
    url.setPort(port);
    return url;
}

QUrl LoopbackHttpServer::origin() const {
    return loopbackUrl("http", server_.serverPort());
}

QUrl LoopbackHttpServer::url(const QString& pathAndQuery) const {
    return origin().resolved(QUrl(pathAndQuery));
}

void LoopbackHttpServer::route(const QByteArray& method, const QString& path, Response response) {
    route(method, path, [response = std::move(response)](const RecordedRequest&) { return response; });
}

void LoopbackHttpServer::route(const QByteArray& method, const QString& path, Handler handler) {
    routes_.insert(routeKey(method, path), std::move(handler));
}

QList<RecordedRequest> LoopbackHttpServer::requests(const QByteArray& method, const QString& path) const {
    QList<RecordedRequest> matching;
    for (const RecordedRequest& request : requests_)
        if (request.method == method && request.path == path) matching.append(request);
    return matching;
}

bool LoopbackHttpServer::waitForRequests(int count, int timeoutMs) {
    return QTest::qWaitFor([&] { return requests_.size() >= count; }, timeoutMs);
}

void LoopbackHttpServer::accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++connectionCount_;
        connections_.emplace(socket, Connection{});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] { connections_.erase(socket); });
    }
}

void LoopbackHttpServer::serve(QTcpSocket* socket) {
    Connection& connection = connections_.at(socket);
    connection.buffer += socket->readAll();
    while (!connection.answering) {
        Parsed parsed = parseRequest(connection.buffer);
        if (parsed.state == ParseState::Incomplete) return;
        if (parsed.state != ParseState::Complete) {
            const bool malformed = parsed.state == ParseState::Malformed;
            Response refusal;
            refusal.status = malformed ? 400 : 501;
            refusal.body = malformed ? "malformed request" : "chunked request bodies are not supported";
            answer(socket, parsed.request.method, false, refusal);
            return;
        }
        connection.buffer.remove(0, parsed.consumed);
        requests_.append(parsed.request);
        emit requestReceived(parsed.request);
        const Response response = responseFor(parsed.request);
        if (response.hang) {
            connection.answering = true;
            return;
        }
        if (response.dripEvery.count() > 0) {
            connection.answering = true;
            drip(socket, response);
            return;
        }
        if (response.delay.count() > 0 || response.drop) {
            connection.answering = true;
            answerLater(socket, parsed.request.method, parsed.keepAlive, response);
            return;
        }
        if (!answer(socket, parsed.request.method, parsed.keepAlive, response)) return;
    }
}

void LoopbackHttpServer::answerLater(QTcpSocket* socket, const QByteArray& method, bool keepAlive,
                                     const Response& response) {
    QTimer::singleShot(response.delay, socket, [this, socket, method, keepAlive, response] {
        if (!answer(socket, method, keepAlive, response)) return;
        connections_.at(socket).answering = false;
        serve(socket);
    });
}

QByteArray LoopbackHttpServer::head(bool keepAlive, const Response& response) {
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers) bytes += name + ": " + value + "\r\n";
    if (mayCarryBody(response.status) && !findHeader(response.headers, "Content-Length"))
        bytes += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    if (!keepAlive) bytes += "Connection: close\r\n";
    return bytes + "\r\n";
}

void LoopbackHttpServer::drip(QTcpSocket* socket, const Response& response) {
    socket->write(head(false, response));
    auto* timer = new QTimer(socket);
    connect(timer, &QTimer::timeout, socket,
            [this, socket, timer, body = response.body, sent = qsizetype(0)]() mutable {
                if (sent == body.size()) {
                    timer->stop();
                    socket->disconnectFromHost();
                    return;
                }
                socket->write(body.mid(sent++, 1));
                ++drippedBytes_;
            });
    timer->start(response.dripEvery);
}

bool LoopbackHttpServer::answer(QTcpSocket* socket, const QByteArray& method, bool keepAlive,
                                const Response& response) {
    if (response.drop) {
        socket->abort();
        return false;
    }
    QByteArray bytes = head(keepAlive, response);
    if (method != "HEAD" && mayCarryBody(response.status)) bytes += response.body;
    socket->write(bytes);
    if (!keepAlive) {
        socket->disconnectFromHost();
        return false;
    }
    return true;
}

Response LoopbackHttpServer::responseFor(const RecordedRequest& request) const {
    const auto handler = routes_.constFind(routeKey(request.method, request.path));
    if (handler != routes_.constEnd()) return (*handler)(request);
    Response notFound;
    notFound.status = 404;
    notFound.body = "no route for " + request.method + ' ' + request.path.toUtf8();
    return notFound;
}

}  // namespace tavlo::test
