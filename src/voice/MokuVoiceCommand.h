#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "agenda/MokuSchedule.h"
#include "launcher/Item.h"

namespace tavlo::voice {

// A command the device carries out itself instead of asking the assistant:
// open something, a timer, a calendar question, an event or reminder draft …
struct MokuVoiceCommand {
    enum class Action {
        reply,
        open,
        notifications,
        timer,
        roaming,
        calendar,
        cancelTimer,
        createEvent,
        createReminder,
    };

    // "reply", "open", …, "cancel_timer", "create_event", "create_reminder".
    static QString rawValue(Action action);
    static std::optional<Action> actionFrom(const QString& rawValue);

    Action action;
    QString reply;
    QString target;
    qint64 minutes = 0;
    bool enabled = false;
    std::optional<QString> turnId;
    std::optional<agenda::MokuSchedule> schedule;

    // Decodes one command and checks it against its action's rules. Throws
    // core::JsonDecodeError when the JSON does not decode (unknown action
    // included) and server::MokuBrainError::invalidResponse when a rule fails.
    // Calendar periods are read relative to `now`.
    static MokuVoiceCommand parse(const QByteArray& json, const QDateTime& now);

    // The launcher entries (items and installed applications) that best match
    // a spoken or typed name: all of those that share the best score, or none.
    static QList<launcher::Item> matches(const QString& name, const QList<launcher::Item>& items);
};

}  // namespace tavlo::voice
