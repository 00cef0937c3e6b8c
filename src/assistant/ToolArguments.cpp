#include "assistant/ToolArguments.h"

#include "core/StrictJson.h"

namespace tavlo::assistant {

std::optional<QString> stringArgument(const QJsonObject& arguments, const QString& key) {
    const QJsonValue value = arguments.value(key);
    if (!value.isString()) return std::nullopt;
    return value.toString();
}

std::optional<qint64> integerArgument(const QJsonObject& arguments, const QString& key) {
    return core::exactInt64(arguments.value(key));
}

std::optional<bool> booleanArgument(const QJsonObject& arguments, const QString& key) {
    const QJsonValue value = arguments.value(key);
    if (!value.isBool()) return std::nullopt;
    return value.toBool();
}

}  // namespace tavlo::assistant
