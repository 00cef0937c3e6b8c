#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWebSocketProtocol>
#include <QWebSocketServer>
#include <functional>

#include "support/LoopbackHttpServer.h"

class QWebSocket;

namespace tavlo::test {

// A websocket server on 127.0.0.1 (no TLS) that plays a remote realtime
// service: it records the handshakes and the messages it receives, sends
// what the test tells it to, and can answer scripted replies by itself.
// Sending and closing act on the newest open connection; scripted replies go
// to the connection that sent the message.
class WebSocketScript : public QObject {
    Q_OBJECT

public:
    using TextAction = std::function<void(QWebSocket& sender, const QString& message)>;

    explicit WebSocketScript(QObject* parent = nullptr);
    ~WebSocketScript() override;

    QUrl url() const;  // "ws://127.0.0.1:<port>"

    // The upgrade requests, with their path, query and headers (no body).
    QList<RecordedRequest> handshakes() const { return handshakes_; }
    QStringList receivedTexts() const { return texts_; }
    QList<QByteArray> receivedBinaries() const { return binaries_; }
    int openConnections() const { return int(sockets_.size()); }
    // The close code of each connection ended by a close handshake (the client's close frame, or
    // close() here), in order; a connection that merely drops has none.
    QList<int> closeFrames() const { return closeFrames_; }
    // Connections that have ended, with or without a close frame.
    int endedConnections() const { return ended_; }

    void send(const QString& text);
    // Hands what was sent to the network now, so it goes out while the event loop is blocked.
    void flush();
    void sendBinary(const QByteArray& data);
    // Messages sent from now on are cut into frames of at most this many bytes.
    void setOutgoingFrameSize(quint64 bytes);
    void close(QWebSocketProtocol::CloseCode code = QWebSocketProtocol::CloseCodeNormal, const QString& reason = {});
    // Ends the newest connection without a close frame, as a broken network would.
    void drop();

    // Every rule whose pattern matches a text message runs, in the order added.
    void onText(const QRegularExpression& pattern, TextAction action);
    void replyToText(const QRegularExpression& pattern, const QStringList& replies);

    // Each spins the event loop until the condition holds or the time is up.
    bool waitForConnections(int count, int timeoutMs = 5000);  // accepted in total
    bool waitForTexts(int count, int timeoutMs = 5000);        // received in total
    bool waitForBinaries(int count, int timeoutMs = 5000);
    bool waitForNoConnection(int timeoutMs = 5000);

signals:
    void textReceived(const QString& message);
    void binaryReceived(const QByteArray& data);

private:
    struct Rule {
        QRegularExpression pattern;
        TextAction action;
    };

    void accept();
    void received(QWebSocket* socket, const QString& message);
    QWebSocket* newest() const;

    QWebSocketServer server_;
    QList<QWebSocket*> sockets_;
    QList<RecordedRequest> handshakes_;
    QStringList texts_;
    QList<QByteArray> binaries_;
    QList<Rule> rules_;
    QList<int> closeFrames_;
    int ended_ = 0;
};

}  // namespace tavlo::test
