#include "platform/BoundedReply.h"

#include <QNetworkReply>

namespace tavlo::platform {
namespace {

constexpr char kTooLarge[] = "tavloReplyTooLarge";

}  // namespace

void boundReplySize(QNetworkReply* reply, qint64 maxBytes) {
    const auto refuse = [reply] {
        reply->setProperty(kTooLarge, true);
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes, refuse] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && announced.toLongLong() > maxBytes) refuse();
    });
    // Every piece that arrives counts, also of a body whose length was not announced.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, maxBytes, refuse] {
        if (reply->bytesAvailable() > maxBytes) refuse();
    });
}

bool replyWasTooLarge(const QNetworkReply* reply) {
    return reply->property(kTooLarge).toBool();
}

}  // namespace tavlo::platform
