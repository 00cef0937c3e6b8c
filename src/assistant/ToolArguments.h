#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace tavlo::assistant {

// Each key is read with one JSON type; a value of another type counts as absent.
std::optional<QString> stringArgument(const QJsonObject& arguments, const QString& key);
std::optional<qint64> integerArgument(const QJsonObject& arguments, const QString& key);
std::optional<bool> booleanArgument(const QJsonObject& arguments, const QString& key);

}  // namespace tavlo::assistant
