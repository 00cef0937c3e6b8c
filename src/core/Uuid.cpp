#include "core/Uuid.h"

namespace tavlo::core {
namespace {

constexpr qsizetype kCanonicalLength = 36;

bool isHyphenPosition(qsizetype position) {
    return position == 8 || position == 13 || position == 18 || position == 23;
}

bool isHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool hasCanonicalShape(const QString& text) {
    if (text.size() != kCanonicalLength) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (isHyphenPosition(i) ? c != u'-' : !isHexDigit(c)) return false;
    }
    return true;
}

}  // namespace

QString newUuidText() {
    return uuidText(QUuid::createUuid());
}

QString uuidText(const QUuid& uuid) {
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> parseUuid(const QString& text) {
    if (!hasCanonicalShape(text)) return std::nullopt;
    return QUuid::fromString(text);
}

}  // namespace tavlo::core
