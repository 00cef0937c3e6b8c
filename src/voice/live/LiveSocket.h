#pragma once

#include <QByteArray>

namespace tavlo::voice::live {

// The realtime connection as the wire uses it. Any thread.
class LiveSocket {
public:
    virtual ~LiveSocket() = default;
    // One text message; dropped once the connection is closed.
    virtual void sendText(const QByteArray& utf8) = 0;
    // Closes with the normal closure code; nothing is reported afterwards.
    virtual void close() = 0;
};

}  // namespace tavlo::voice::live
