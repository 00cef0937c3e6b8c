#include "voice/live/RealtimeConnection.h"

#include <QRegularExpression>
#include <QWebSocket>

#include "core/Logging.h"

namespace tavlo::voice::live {

int handshakeStatus(const QString& errorText) {
    static const QRegularExpression status(QStringLiteral("status code: (\\d{3})"));
    const QRegularExpressionMatch match = status.match(errorText);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

RealtimeConnection::RealtimeConnection(const QNetworkRequest& request, Handlers handlers) {
    thread_.setObjectName(QStringLiteral("live-socket"));
    home_ = new QObject;
    home_->moveToThread(&thread_);
    thread_.start();
    run(
        [this, request, handlers = std::move(handlers)] {
            socket_ = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, home_);
            QObject::connect(socket_, &QWebSocket::textMessageReceived, home_,
                             [handlers](const QString& text) { handlers.message(text.toUtf8()); });
            QObject::connect(socket_, &QWebSocket::binaryMessageReceived, home_, handlers.message);
            // Messages the conversation sent while the handshake ran go out in order once it is done.
            QObject::connect(socket_, &QWebSocket::connected, home_, [this] {
                for (const QString& text : std::exchange(unsent_, {})) socket_->sendTextMessage(text);
            });
            const auto fail = [this, handlers](const QString& reason, int status) {
                if (closing_) return;
                closing_ = true;
                unsent_.clear();
                handlers.failed(reason, status);
            };
            QObject::connect(socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), home_,
                             [this, fail] { fail(socket_->errorString(), handshakeStatus(socket_->errorString())); });
            QObject::connect(socket_, &QWebSocket::disconnected, home_, [this, fail] {
                const QString reason = socket_->closeReason().isEmpty()
                                           ? QStringLiteral("closed by the server (%1)").arg(int(socket_->closeCode()))
                                           : socket_->closeReason();
                fail(reason, 0);
            });
            // The request carries the realtime secret in its one header; nothing else keeps it.
            socket_->open(request);
        },
        Qt::BlockingQueuedConnection);
}

RealtimeConnection::~RealtimeConnection() {
    run(
        [this] {
            closing_ = true;
            if (socket_->state() == QAbstractSocket::ConnectedState) {
                socket_->close(QWebSocketProtocol::CloseCodeNormal);
                socket_->flush();
            }
            delete home_;  // and the socket with it
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

void RealtimeConnection::sendText(const QByteArray& utf8) {
    run([this, text = QString::fromUtf8(utf8)] {
        if (closing_) return;
        switch (socket_->state()) {
            case QAbstractSocket::ConnectedState:
                socket_->sendTextMessage(text);
                break;
            case QAbstractSocket::UnconnectedState:
                qCWarning(lcLive).noquote() << "Live send failed:" << socket_->errorString();
                break;
            default:
                unsent_.append(text);
        }
    });
}

void RealtimeConnection::close() {
    run([this] {
        if (closing_) return;
        closing_ = true;
        unsent_.clear();
        socket_->close(QWebSocketProtocol::CloseCodeNormal);
    });
}

void RealtimeConnection::run(std::function<void()> work, Qt::ConnectionType type) {
    QMetaObject::invokeMethod(home_, std::move(work), type);
}

}  // namespace tavlo::voice::live
