#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace tavlo::island {

// The character's faces, in the order of allCases().
enum class ZiboExpression { neutral, blink, wink, talk, unsure, happy, surprised };

namespace expressions {

QList<ZiboExpression> allCases();
QString rawValue(ZiboExpression expression);
std::optional<ZiboExpression> fromRawValue(const QString& raw);

}  // namespace expressions
}  // namespace tavlo::island
