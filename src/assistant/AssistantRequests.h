#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "assistant/ZiboAssistantAttachment.h"

namespace tavlo::assistant {

inline const QString kStartPath = QStringLiteral("/api/assistant/start");
inline const QString kStepPath = QStringLiteral("/api/assistant/step");

// The body that opens a run.
QJsonObject startBody(const QString& requestId, const QString& message, const QString& timeZone,
                      const QList<ZiboAssistantAttachment>& attachments, bool computer, bool voice);

// The body that answers reply `step` with one output per call, in call order.
// Step requests carry the client's request id, never the reply's runId.
QJsonObject stepBody(const QString& requestId, qint64 step, const QJsonArray& outputs);

// The path of the cancel request (DELETE, no body).
QString cancelPath(const QString& requestId);

}  // namespace tavlo::assistant
