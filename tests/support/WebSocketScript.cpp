#include "support/WebSocketScript.h"

#include <QNetworkRequest>
#include <QTest>
#include <QWebSocket>
#include <stdexcept>

namespace tavlo::test {

namespace {

constexpr const char* kClosedByFrame = "tavloClosedByFrame";

RecordedRequest handshakeOf(const QWebSocket& socket) {
    const QNetworkRequest request = socket.request();
    RecordedRequest recorded;
    recorded.method = "GET";
    recorded.target = request.url().toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
    recorded.path = request.url().path(QUrl::FullyDecoded);
    recorded.query = QUrlQuery(request.url());
    for (const QByteArray& name : request.rawHeaderList()) recorded.headers.emplaceBack(name, request.rawHeader(name));
    return recorded;
}

}  // namespace

WebSocketScript::WebSocketScript(QObject* parent)
    : QObject(parent), server_("tavlo-test", QWebSocketServer::NonSecureMode) {
    if (!server_.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("websocket script cannot listen: " + server_.errorString().toStdString());
    connect(&server_, &QWebSocketServer::newConnection, this, &WebSocketScript::accept);
}

WebSocketScript::~WebSocketScript() {
    for (QWebSocket* socket : sockets_) {
        disconnect(socket, nullptr, this, nullptr);
        delete socket;
    }
}

QUrl WebSocketScript::url() const {
    return loopbackUrl("ws", server_.serverPort());
}

void WebSocketScript::send(const QString& text) {
    if (QWebSocket* socket = newest()) socket->sendTextMessage(text);
}

void WebSocketScript::flush() {
    if (QWebSocket* socket = newest()) socket->flush();
}

void WebSocketScript::sendBinary(const QByteArray& data) {
    if (QWebSocket* socket = newest()) socket->sendBinaryMessage(data);
}

void WebSocketScript::setOutgoingFrameSize(quint64 bytes) {
    if (QWebSocket* socket = newest()) socket->setOutgoingFrameSize(bytes);
}

void WebSocketScript::close(QWebSocketProtocol::CloseCode code, const QString& reason) {
    if (QWebSocket* socket = newest()) socket->close(code, reason);
}

void WebSocketScript::drop() {
    if (QWebSocket* socket = newest()) socket->abort();
}

void WebSocketScript::onText(const QRegularExpression& pattern, TextAction action) {
    rules_.append({pattern, std::move(action)});
}

void WebSocketScript::replyToText(const QRegularExpression& pattern, const QStringList& replies) {
    onText(pattern, [replies](QWebSocket& sender, const QString&) {
        for (const QString& reply : replies) sender.sendTextMessage(reply);
    });
}

bool WebSocketScript::waitForConnections(int count, int timeoutMs) {
    return QTest::qWaitFor([&] { return handshakes_.size() >= count; }, timeoutMs);
}

bool WebSocketScript::waitForTexts(int count, int timeoutMs) {
    return QTest::qWaitFor([&] { return texts_.size() >= count; }, timeoutMs);
}

bool WebSocketScript::waitForBinaries(int count, int timeoutMs) {
    return QTest::qWaitFor([&] { return binaries_.size() >= count; }, timeoutMs);
}

bool WebSocketScript::waitForNoConnection(int timeoutMs) {
    return QTest::qWaitFor([&] { return sockets_.isEmpty(); }, timeoutMs);
}

void WebSocketScript::accept() {
    while (QWebSocket* socket = server_.nextPendingConnection()) {
        sockets_.append(socket);
        handshakes_.append(handshakeOf(*socket));
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, socket](const QString& message) { received(socket, message); });
        connect(socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& data) {
            binaries_.append(data);
            emit binaryReceived(data);
        });
        // A close frame from the client is answered, which announces the close; a connection
        // that merely drops is not.
        connect(socket, &QWebSocket::aboutToClose, this, [socket] { socket->setProperty(kClosedByFrame, true); });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            ++ended_;
            if (socket->property(kClosedByFrame).toBool()) closeFrames_.append(int(socket->closeCode()));
            sockets_.removeOne(socket);
            socket->deleteLater();
        });
    }
}

void WebSocketScript::received(QWebSocket* socket, const QString& message) {
    texts_.append(message);
    emit textReceived(message);
    const QList<Rule> rules = rules_;  // an action may add rules
    for (const Rule& rule : rules)
        if (rule.pattern.match(message).hasMatch()) rule.action(*socket, message);
}

QWebSocket* WebSocketScript::newest() const {
    return sockets_.isEmpty() ? nullptr : sockets_.last();
}

}  // namespace tavlo::test
