#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace tavlo::voice::live {

// The model's arguments by name and type: a missing argument, or one of
// another type, is none (and takes the row's default).
std::optional<QString> stringArgument(const QJsonObject& args, const QString& key);
// A JSON number without a fraction.
std::optional<qint64> integerArgument(const QJsonObject& args, const QString& key);
std::optional<bool> boolArgument(const QJsonObject& args, const QString& key);

}  // namespace tavlo::voice::live
