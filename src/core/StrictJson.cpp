#include "core/StrictJson.h"

#include <QCborValue>
#include <QJsonParseError>

#include <cmath>

namespace tavlo::core {

namespace {

// Largest magnitude below which every integer is exactly representable as a double.
constexpr double kLargestExactDouble = 9007199254740992.0;  // 2^53

[[noreturn]] void fail(const QString& path, const QString& problem) {
    throw JsonDecodeError(path.isEmpty() ? problem : path + QStringLiteral(": ") + problem);
}

QString typeName(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::Null:
            return QStringLiteral("null");
        case QJsonValue::Bool:
            return QStringLiteral("boolean");
        case QJsonValue::Double:
            return QStringLiteral("number");
        case QJsonValue::String:
            return QStringLiteral("string");
        case QJsonValue::Array:
            return QStringLiteral("array");
        case QJsonValue::Object:
            return QStringLiteral("object");
        case QJsonValue::Undefined:
            break;
    }
    return QStringLiteral("nothing");
}

[[noreturn]] void failType(const QString& path, const char* expected, const QJsonValue& found) {
    fail(path, QStringLiteral("expected %1, found %2").arg(QLatin1String(expected), typeName(found)));
}

QString decodeString(const QJsonValue& value, const QString& path) {
    if (!value.isString()) failType(path, "string", value);
    return value.toString();
}

bool decodeBoolean(const QJsonValue& value, const QString& path) {
    if (!value.isBool()) failType(path, "boolean", value);
    return value.toBool();
}

qint64 decodeInt64(const QJsonValue& value, const QString& path) {
    if (!value.isDouble()) failType(path, "integer", value);
    const auto integer = exactInt64(value);
    if (!integer) fail(path, QStringLiteral("expected an exact 64-bit integer"));
    return *integer;
}

double decodeNumber(const QJsonValue& value, const QString& path) {
    if (!value.isDouble()) failType(path, "number", value);
    return value.toDouble();
}

QJsonObject decodeObject(const QJsonValue& value, const QString& path) {
    if (!value.isObject()) failType(path, "object", value);
    return value.toObject();
}

QJsonArray decodeArray(const QJsonValue& value, const QString& path) {
    if (!value.isArray()) failType(path, "array", value);
    return value.toArray();
}

QStringList decodeStringList(const QJsonValue& value, const QString& path) {
    const QJsonArray array = decodeArray(value, path);
    QStringList strings;
    strings.reserve(array.size());
    for (qsizetype index = 0; index < array.size(); ++index)
        strings.append(decodeString(array.at(index), QStringLiteral("%1[%2]").arg(path).arg(index)));
    return strings;
}

template <typename T>
std::optional<T> decodePresent(const std::optional<QJsonValue>& value, const QString& path,
                               T (*decode)(const QJsonValue&, const QString&)) {
    if (!value) return std::nullopt;
    return decode(*value, path);
}

}  // namespace

JsonDecodeError::JsonDecodeError(const QString& message) : std::runtime_error(message.toStdString()) {}

std::optional<qint64> exactInt64(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    // QJsonValue keeps integral text as a 64-bit integer internally; its CBOR
    // form tells that apart from a double without converting.
    const QCborValue cbor = QCborValue::fromJsonValue(value);
    if (cbor.isInteger()) return cbor.toInteger();
    const double number = cbor.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > kLargestExactDouble)
        return std::nullopt;
    return static_cast<qint64>(number);
}

JsonObjectReader::JsonObjectReader(const QJsonObject& object, QString path)
    : m_object(object), m_path(std::move(path)) {}

bool JsonObjectReader::has(const QString& key) const {
    return m_object.contains(key);
}

QString JsonObjectReader::pathOf(const QString& key) const {
    return m_path.isEmpty() ? key : m_path + QLatin1Char('.') + key;
}

QJsonValue JsonObjectReader::required(const QString& key) const {
    const auto it = m_object.constFind(key);
    if (it == m_object.constEnd()) fail(pathOf(key), QStringLiteral("missing"));
    if (it->isNull()) fail(pathOf(key), QStringLiteral("must not be null"));
    return *it;
}

std::optional<QJsonValue> JsonObjectReader::present(const QString& key) const {
    const auto it = m_object.constFind(key);
    if (it == m_object.constEnd() || it->isNull()) return std::nullopt;
    return *it;
}

QString JsonObjectReader::string(const QString& key) const {
    return decodeString(required(key), pathOf(key));
}

std::optional<QString> JsonObjectReader::optionalString(const QString& key) const {
    return decodePresent(present(key), pathOf(key), decodeString);
}

bool JsonObjectReader::boolean(const QString& key) const {
    return decodeBoolean(required(key), pathOf(key));
}

std::optional<bool> JsonObjectReader::optionalBoolean(const QString& key) const {
    return decodePresent(present(key), pathOf(key), decodeBoolean);
}

qint64 JsonObjectReader::int64(const QString& key) const {
    return decodeInt64(required(key), pathOf(key));
}

std::optional<qint64> JsonObjectReader::optionalInt64(const QString& key) const {
    return decodePresent(present(key), pathOf(key), decodeInt64);
}

double JsonObjectReader::number(const QString& key) const {
    return decodeNumber(required(key), pathOf(key));
}

std::optional<double> JsonObjectReader::optionalNumber(const QString& key) const {
    return decodePresent(present(key), pathOf(key), decodeNumber);
}

QJsonObject JsonObjectReader::object(const QString& key) const {
    return decodeObject(required(key), pathOf(key));
}

std::optional<QJsonObject> JsonObjectReader::optionalObject(const QString& key) const {
    return decodePresent(present(key), pathOf(key), decodeObject);
}

QJsonArray JsonObjectReader::array(const QString& key) const {
    return decodeArray(required(key), pathOf(key));
}

std::optional<QJsonArray> JsonObjectReader::optionalArray(const QString& key) const {
    return decodePresent(present(key), pathOf(key), decodeArray);
}

QStringList JsonObjectReader::stringList(const QString& key) const {
    return decodeStringList(required(key), pathOf(key));
}

std::optional<QStringList> JsonObjectReader::optionalStringList(const QString& key) const {
    return decodePresent(present(key), pathOf(key), decodeStringList);
}

JsonObjectReader JsonObjectReader::objectReader(const QString& key) const {
    return JsonObjectReader(object(key), pathOf(key));
}

std::optional<JsonObjectReader> JsonObjectReader::optionalObjectReader(const QString& key) const {
    const auto nested = optionalObject(key);
    if (!nested) return std::nullopt;
    return JsonObjectReader(*nested, pathOf(key));
}

QJsonDocument parseJsonStrict(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        fail({}, QStringLiteral("malformed JSON at offset %1: %2").arg(error.offset).arg(error.errorString()));
    return document;
}

QJsonObject requireObject(const QJsonDocument& document) {
    if (!document.isObject()) fail({}, QStringLiteral("expected a JSON object at the top level"));
    return document.object();
}

}  // namespace tavlo::core
