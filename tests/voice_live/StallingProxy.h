#pragma once

#include <sys/socket.h>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <memory>
#include <stdexcept>

namespace tavlo::test {

// A TCP relay on 127.0.0.1 between the client and a loopback server that can
// stop taking what the client sends, as a stalled service does: its small
// receive window then fills and the client's data waits on the client.
class StallingProxy : public QObject {
public:
    explicit StallingProxy(quint16 upstreamPort) : upstreamPort_(upstreamPort) {
        if (!server_.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("proxy cannot listen");
        // Accepted sockets take the listening socket's receive buffer.
        const int window = 4096;
        ::setsockopt(int(server_.socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] { accept(); });
    }

    QUrl url(const QString& scheme) const {
        QUrl url;
        url.setScheme(scheme);
        url.setHost(QStringLiteral("127.0.0.1"));
        url.setPort(server_.serverPort());
        return url;
    }

    // From now on nothing the client sends is taken.
    void stall() {
        stalled_ = true;
        if (client_) client_->setReadBufferSize(1024);
    }
    // Takes again, and passes on what waited.
    void resume() {
        stalled_ = false;
        if (!client_) return;
        client_->setReadBufferSize(0);
        forward();
    }
    // Bytes the client sent that reached the server.
    qint64 passedOn() const { return passedOn_; }
    // The client ended its connection and everything it sent was taken.
    bool clientGone() const { return clientGone_; }

private:
    void accept() {
        client_.reset(server_.nextPendingConnection());
        client_->setParent(nullptr);
        upstream_ = std::make_unique<QTcpSocket>();
        QObject::connect(client_.get(), &QTcpSocket::readyRead, this, [this] { forward(); });
        QObject::connect(upstream_.get(), &QTcpSocket::readyRead, this,
                         [this] { client_->write(upstream_->readAll()); });
        QObject::connect(upstream_.get(), &QTcpSocket::connected, this, [this] { forward(); });
        QObject::connect(client_.get(), &QTcpSocket::disconnected, this, [this] {
            forward();
            clientGone_ = true;
            upstream_->disconnectFromHost();
        });
        QObject::connect(upstream_.get(), &QTcpSocket::disconnected, this, [this] { client_->disconnectFromHost(); });
        upstream_->connectToHost(QHostAddress::LocalHost, upstreamPort_);
    }
    void forward() {
        if (stalled_ || upstream_->state() != QAbstractSocket::ConnectedState) return;
        const QByteArray bytes = client_->readAll();
        passedOn_ += bytes.size();
        upstream_->write(bytes);
    }

    quint16 upstreamPort_;
    QTcpServer server_;
    std::unique_ptr<QTcpSocket> client_;
    std::unique_ptr<QTcpSocket> upstream_;
    bool stalled_ = false;
    bool clientGone_ = false;
    qint64 passedOn_ = 0;
};

}  // namespace tavlo::test
