#include "assistant/AssistantRequests.h"

namespace tavlo::assistant {

QJsonObject startBody(const QString& requestId, const QString& message, const QString& timeZone,
                      const QList<ZiboAssistantAttachment>& attachments, bool computer, bool voice) {
    QJsonArray bodies;
    for (const ZiboAssistantAttachment& attachment : attachments) bodies.append(attachment.body());
    return QJsonObject{{QStringLiteral("requestId"), requestId}, {QStringLiteral("message"), message},
                       {QStringLiteral("timeZone"), timeZone},   {QStringLiteral("attachments"), bodies},
                       {QStringLiteral("computer"), computer},   {QStringLiteral("voice"), voice}};
}

QJsonObject stepBody(const QString& requestId, qint64 step, const QJsonArray& outputs) {
    return QJsonObject{
        {QStringLiteral("runId"), requestId}, {QStringLiteral("step"), step}, {QStringLiteral("outputs"), outputs}};
}

QString cancelPath(const QString& requestId) {
    return QStringLiteral("/api/assistant/") + requestId;
}

}  // namespace tavlo::assistant
