#include "voice/live/RealtimeConnection.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTcpSocket>
#include <QWebSocket>

#include "core/Logging.h"

namespace tavlo::voice::live {
namespace {

// The kernel keeps at most this much of what is sent (Linux doubles it), so
// what waits for a stalled service stays where the backlog check sees it.
constexpr int kKernelSendBuffer = 64 * 1024;
// Far above any real event: a bigger message ends the connection before it is read into memory.
constexpr quint64 kLargestMessage = 16 * 1024 * 1024;
// What was sent may wait this long for the network, a few seconds of audio;
// past that the service counts as stalled.
constexpr std::chrono::seconds kLongestWait{5};

}  // namespace

int handshakeStatus(const QString& errorText) {
    static const QRegularExpression status(QStringLiteral("status code: (\\d{3})"));
    const QRegularExpressionMatch match = status.match(errorText);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

std::shared_ptr<RealtimeConnection> RealtimeConnection::open(const QNetworkRequest& request, Handlers handlers) {
    return std::shared_ptr<RealtimeConnection>(
        new RealtimeConnection(request, std::move(handlers)), [](RealtimeConnection* connection) {
            QCoreApplication* application = QCoreApplication::instance();
            if (!application || application->thread() == QThread::currentThread()) {
                delete connection;
                return;
            }
            QMetaObject::invokeMethod(
                application, [connection] { delete connection; }, Qt::QueuedConnection);
        });
}

RealtimeConnection::RealtimeConnection(const QNetworkRequest& request, Handlers handlers)
    : handlers_(std::move(handlers)) {
    thread_.setObjectName(QStringLiteral("live-socket"));
    home_ = new QObject;
    home_->moveToThread(&thread_);
    thread_.start();
    run(
        [this, request] {
            socket_ = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, home_);
            socket_->setMaxAllowedIncomingMessageSize(kLargestMessage);
            socket_->setMaxAllowedIncomingFrameSize(kLargestMessage);
            const auto deliver = [this](const QByteArray& message) {
                if (!closing_) handlers_.message(message);
            };
            QObject::connect(socket_, &QWebSocket::textMessageReceived, home_,
                             [deliver](const QString& text) { deliver(text.toUtf8()); });
            QObject::connect(socket_, &QWebSocket::binaryMessageReceived, home_, deliver);
            // Messages the conversation sent while the handshake ran go out in order once it is done.
            QObject::connect(socket_, &QWebSocket::connected, home_, [this] {
                transport_ = socket_->findChild<QAbstractSocket*>();
                if (transport_)
                    transport_->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, kKernelSendBuffer);
                for (const QString& text : std::exchange(unsent_, {})) transmit(text);
            });
            QObject::connect(socket_, &QWebSocket::bytesWritten, home_, [this] { checkBacklog(); });
            QObject::connect(socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), home_,
                             [this] { fail(socket_->errorString(), handshakeStatus(socket_->errorString())); });
            QObject::connect(socket_, &QWebSocket::disconnected, home_, [this] {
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
    Q_ASSERT(QThread::currentThread() != &thread_);
    run([this] { shutDown(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

void RealtimeConnection::shutDown() {
    closing_ = true;
    if (socket_->state() == QAbstractSocket::ConnectedState) {
        socket_->close(QWebSocketProtocol::CloseCodeNormal);
        socket_->flush();
    }
    delete home_;  // and the socket with it
}

void RealtimeConnection::sendText(const QByteArray& utf8) {
    run([this, text = QString::fromUtf8(utf8)] {
        if (closing_) return;
        switch (socket_->state()) {
            case QAbstractSocket::ConnectedState:
                transmit(text);
                break;
            case QAbstractSocket::UnconnectedState:
                qCWarning(lcLive).noquote() << "Live send failed:" << socket_->errorString();
                break;
            default:
                unsent_.append(text);
        }
    });
}

void RealtimeConnection::transmit(const QString& text) {
    const qint64 before = socket_->bytesToWrite();
    socket_->sendTextMessage(text);
    handedOver_ += std::max<qint64>(0, socket_->bytesToWrite() - before);
    waiting_.push_back({std::chrono::steady_clock::now(), handedOver_});
    checkBacklog();
}

qint64 RealtimeConnection::waitingBytes() const {
    qint64 waiting = socket_->bytesToWrite();
    // Encrypted, what waits sits in the TLS socket's own buffer.
    if (const auto* tls = qobject_cast<const QSslSocket*>(transport_)) waiting += tls->encryptedBytesToWrite();
    return waiting;
}

void RealtimeConnection::checkBacklog() {
    if (closing_) return;
    const qint64 gone = handedOver_ - waitingBytes();
    while (!waiting_.empty() && waiting_.front().endsAt <= gone) waiting_.pop_front();
    if (waiting_.empty()) return;
    const auto waited = std::chrono::steady_clock::now() - waiting_.front().at;
    if (waited <= kLongestWait) return;
    fail(QStringLiteral("the service took nothing for %1 ms; %2 bytes wait")
             .arg(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count())
             .arg(handedOver_ - gone),
         0);
}

void RealtimeConnection::fail(const QString& reason, int httpStatus) {
    if (closing_) return;
    closing_ = true;
    unsent_.clear();
    waiting_.clear();
    handlers_.failed(reason, httpStatus);
}

void RealtimeConnection::close() {
    run([this] {
        if (closing_) return;
        closing_ = true;
        unsent_.clear();
        waiting_.clear();
        socket_->close(QWebSocketProtocol::CloseCodeNormal);
    });
}

void RealtimeConnection::closeAndWait() {
    close();
    if (QThread::currentThread() != &thread_) run([] {}, Qt::BlockingQueuedConnection);
}

void RealtimeConnection::run(std::function<void()> work, Qt::ConnectionType type) {
    QMetaObject::invokeMethod(home_, std::move(work), type);
}

}  // namespace tavlo::voice::live
