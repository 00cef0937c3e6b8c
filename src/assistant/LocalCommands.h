#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>

namespace tavlo::assistant {

// A local command (open an application, a timer, a calendar question …) as
// the voice hub's parser accepted it; the hub's executor reads its fields.
struct LocalCommand {
    QJsonObject fields;
};

// Carries out one command and answers exactly once through `reply`, from any thread.
using PerformLocalCommand = std::function<void(const LocalCommand& command, std::function<void(QString)> reply)>;

// The voice hub's command parser: decodes and validates the JSON of one command.
class LocalCommandParser {
public:
    virtual ~LocalCommandParser() = default;
    // Throws when the bytes do not decode or the command is invalid for its action.
    virtual LocalCommand parse(const QByteArray& json) const = 0;
};

}  // namespace tavlo::assistant
