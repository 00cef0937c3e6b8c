#pragma once

#include <QByteArray>
#include <QIODevice>

namespace tavlo::server {

// A request body that can be read only once. Qt's HTTP stack sends a PUT again by itself when the connection
// closes before an answer came (it counts PUT as idempotent); the server may have stored the first one, and the
// copy, based on a revision that is gone by then, would be refused as a change made elsewhere. Given this body, Qt
// cannot rewind it and the request fails instead, so the caller learns that the answer was lost.
class SentOnceBody : public QIODevice {
public:
    explicit SentOnceBody(QByteArray bytes, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool reset() override { return false; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    QByteArray bytes_;
    qint64 sent_ = 0;
};

}  // namespace tavlo::server
