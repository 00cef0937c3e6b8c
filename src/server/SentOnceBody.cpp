#include "server/SentOnceBody.h"

#include <algorithm>
#include <cstring>

namespace tavlo::server {

SentOnceBody::SentOnceBody(QByteArray bytes, QObject* parent) : QIODevice(parent), bytes_(std::move(bytes)) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 SentOnceBody::bytesAvailable() const {
    return bytes_.size() - sent_ + QIODevice::bytesAvailable();
}

qint64 SentOnceBody::readData(char* data, qint64 maxSize) {
    const qint64 count = std::min(maxSize, bytes_.size() - sent_);
    std::memcpy(data, bytes_.constData() + sent_, size_t(count));
    sent_ += count;
    return count;
}

qint64 SentOnceBody::writeData(const char*, qint64) {
    return -1;
}

}  // namespace tavlo::server
