#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QString>
#include <QThread>
#include <functional>
#include <memory>

#include "voice/live/LiveSocket.h"

class QWebSocket;

namespace tavlo::voice::live {

// The realtime websocket on a thread of its own, so that answer audio plays
// and an interruption stops it while the main thread is busy. The handlers
// run on that thread, one message at a time in arrival order.
class RealtimeConnection : public LiveSocket {
public:
    struct Handlers {
        std::function<void(const QByteArray& message)> message;
        // The connection failed or the server ended it; `httpStatus` is the
        // refused handshake's status, else 0. Not called after close().
        std::function<void(const QString& reason, int httpStatus)> failed;
    };

    // Opens at once with the request's headers.
    RealtimeConnection(const QNetworkRequest& request, Handlers handlers);
    // Closes, and waits for the connection's thread to end.
    ~RealtimeConnection() override;

    void sendText(const QByteArray& utf8) override;
    void close() override;

private:
    void run(std::function<void()> work, Qt::ConnectionType type = Qt::QueuedConnection);

    QThread thread_;
    QObject* home_ = nullptr;  // lives on thread_
    // These three belong to thread_.
    QWebSocket* socket_ = nullptr;
    QList<QString> unsent_;  // sent before the handshake completed
    bool closing_ = false;
};

// The status of a refused handshake in Qt's error text ("… status code: 401 …"), else 0.
int handshakeStatus(const QString& errorText);

}  // namespace tavlo::voice::live
