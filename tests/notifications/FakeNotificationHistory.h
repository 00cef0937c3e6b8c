#pragma once

#include <QList>
#include <optional>

#include "notifications/ZiboNotificationHistory.h"

namespace tavlo::test {

// A journal held in memory, which says it changed on each change.
class FakeNotificationHistory : public notifications::NotificationHistorySource {
public:
    QList<notifications::NotificationMessage> notificationMessages() const override { return messages; }
    std::optional<QString> notificationHistoryError() const override { return error; }
    // Replaces the journal, and what it says of saving it.
    void set(QList<notifications::NotificationMessage> next, std::optional<QString> nextError = std::nullopt) {
        messages = std::move(next);
        error = std::move(nextError);
        emit notificationHistoryChanged();
    }
    void setError(std::optional<QString> text) {
        error = std::move(text);
        emit notificationHistoryChanged();
    }

    QList<notifications::NotificationMessage> messages;
    std::optional<QString> error;
};

}  // namespace tavlo::test
