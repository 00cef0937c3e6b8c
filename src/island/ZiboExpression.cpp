#include "island/ZiboExpression.h"

namespace tavlo::island::expressions {

namespace {
constexpr const char* rawValues[] = {"neutral", "blink", "wink", "talk", "unsure", "happy", "surprised"};
}

QList<ZiboExpression> allCases() {
    return {ZiboExpression::neutral, ZiboExpression::blink, ZiboExpression::wink,     ZiboExpression::talk,
            ZiboExpression::unsure,  ZiboExpression::happy, ZiboExpression::surprised};
}

QString rawValue(ZiboExpression expression) {
    return QString::fromLatin1(rawValues[static_cast<int>(expression)]);
}

std::optional<ZiboExpression> fromRawValue(const QString& raw) {
    for (ZiboExpression expression : allCases())
        if (raw == QLatin1String(rawValues[static_cast<int>(expression)])) return expression;
    return std::nullopt;
}

}  // namespace tavlo::island::expressions
