#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

#include "voice/MokuVoiceCommand.h"

namespace tavlo::voice {

// One chat bubble, identified by `id`.
struct MokuChatMessage {
    QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    QString text;
    bool isUser = false;
    // The kind of answer; the views title the bubble by it.
    std::optional<MokuVoiceCommand::Action> action;
    // May be sent to the assistant as conversation context.
    bool includeInContext = false;
    QDateTime createdAt;
    // Belongs to the notification history, not to the conversation.
    bool isNotification = false;

    friend bool operator==(const MokuChatMessage&, const MokuChatMessage&) = default;
};

}  // namespace tavlo::voice
