#include "assistant/ZiboAssistantAttachment.h"

#include "core/StrictJson.h"

namespace tavlo::assistant {

QJsonObject ZiboAssistantAttachment::body() const {
    return QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("mime"), mime}, {QStringLiteral("data"), data}};
}

ZiboAssistantAttachment ZiboAssistantAttachment::fromJson(const QJsonObject& object) {
    const core::JsonObjectReader reader(object);
    ZiboAssistantAttachment attachment;
    attachment.name = reader.string(QStringLiteral("name"));
    attachment.mime = reader.string(QStringLiteral("mime"));
    attachment.data = reader.string(QStringLiteral("data"));
    return attachment;
}

}  // namespace tavlo::assistant
