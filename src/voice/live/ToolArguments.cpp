#include "voice/live/ToolArguments.h"

#include <cmath>

namespace tavlo::voice::live {

std::optional<QString> stringArgument(const QJsonObject& args, const QString& key) {
    const QJsonValue value = args.value(key);
    if (!value.isString()) return std::nullopt;
    return value.toString();
}

std::optional<qint64> integerArgument(const QJsonObject& args, const QString& key) {
    const QJsonValue value = args.value(key);
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    // Beyond 2^53 a double no longer tells neighbouring integers apart.
    if (std::trunc(number) != number || std::abs(number) > 9007199254740992.0) return std::nullopt;
    return qint64(number);
}

std::optional<bool> boolArgument(const QJsonObject& args, const QString& key) {
    const QJsonValue value = args.value(key);
    if (!value.isBool()) return std::nullopt;
    return value.toBool();
}

}  // namespace tavlo::voice::live
