#include "server/ServerReplies.h"

#include "server/MokuServerAPI.h"
#include "server/MokuVoiceError.h"

namespace tavlo::server {

QString recordPath(const QString& collection, const QString& id) {
    const std::optional<QString> segment = MokuServerAPI::pathSegment(id);
    if (!segment) throw MokuVoiceError::invalid();
    return collection + QLatin1Char('/') + *segment;
}

}  // namespace tavlo::server
