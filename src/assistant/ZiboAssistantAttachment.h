#pragma once

#include <QJsonObject>
#include <QString>
#include <QUuid>

namespace tavlo::assistant {

// A file or image handed to the assistant: a composer attachment, the
// re-shared screen, a screen capture or a file read by a tool.
struct ZiboAssistantAttachment {
    QUuid id = QUuid::createUuid();  // identity in lists only; never sent
    QString name;
    QString mime;  // "application/pdf", "text/plain" or "image/jpeg"
    QString data;  // Base64

    // The form in which requests carry it.
    QJsonObject body() const;
    // A strict decode of that form; every decode gets a new id.
    static ZiboAssistantAttachment fromJson(const QJsonObject& object);
};

}  // namespace tavlo::assistant
