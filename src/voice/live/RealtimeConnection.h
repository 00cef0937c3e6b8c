#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QString>
#include <QThread>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>

#include "voice/live/LiveSocket.h"

class QAbstractSocket;
class QWebSocket;

namespace tavlo::voice::live {

// The realtime websocket on a thread of its own, so that answer audio plays
// and an interruption stops it while the main thread is busy. The handlers
// run on that thread, one message at a time in arrival order.
class RealtimeConnection : public LiveSocket {
public:
    struct Handlers {
        std::function<void(const QByteArray& message)> message;
        // The connection failed, the server ended it, sent a message past the
        // size limit or stopped taking what is sent; `httpStatus` is the refused
        // handshake's status, else 0. Not called after close().
        std::function<void(const QString& reason, int httpStatus)> failed;
    };

    // Opens at once with the request's headers. Call on the main thread: the
    // connection is released there, whichever thread lets go of it last (the
    // socket's own thread, in the middle of an interruption, cannot wait for
    // itself to end).
    static std::shared_ptr<RealtimeConnection> open(const QNetworkRequest& request, Handlers handlers);

    void sendText(const QByteArray& utf8) override;
    void close() override;
    // Returns once the connection's thread has taken the close in: no handler runs any more.
    void closeAndWait();

private:
    RealtimeConnection(const QNetworkRequest& request, Handlers handlers);
    // Closes, and waits for the connection's thread to end. Never on that thread.
    ~RealtimeConnection() override;

    void run(std::function<void()> work, Qt::ConnectionType type = Qt::QueuedConnection);
    // Sends on the connection's thread and notes when the message was handed over.
    void transmit(const QString& text);
    // Fails the connection when the oldest message still waiting has waited too long.
    void checkBacklog();
    qint64 waitingBytes() const;
    void fail(const QString& reason, int httpStatus);
    void shutDown();

    const Handlers handlers_;
    QThread thread_;
    QObject* home_ = nullptr;  // lives on thread_
    // The rest belongs to thread_.
    QWebSocket* socket_ = nullptr;
    QAbstractSocket* transport_ = nullptr;  // the TCP (or TLS) socket under the websocket
    QList<QString> unsent_;                 // sent before the handshake completed
    bool closing_ = false;
    struct Handed {
        std::chrono::steady_clock::time_point at;
        qint64 endsAt;  // bytes handed over up to the end of this message
    };
    std::deque<Handed> waiting_;
    qint64 handedOver_ = 0;
};

// The status of a refused handshake in Qt's error text ("… status code: 401 …"), else 0.
int handshakeStatus(const QString& errorText);

}  // namespace tavlo::voice::live
