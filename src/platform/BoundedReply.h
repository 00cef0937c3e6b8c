#pragma once

#include <QtGlobal>

class QNetworkReply;

namespace tavlo::platform {

// Keeps a network reply's body within `maxBytes`: a reply that announces a
// longer body, or delivers more, is aborted at once, before the rest is read
// into memory. Call right after the request is sent.
void boundReplySize(QNetworkReply* reply, qint64 maxBytes);

// Whether boundReplySize aborted the reply for its size.
bool replyWasTooLarge(const QNetworkReply* reply);

}  // namespace tavlo::platform
