#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace tavlo::core {

// Thrown by the strict decoders; the message starts with the key path of the
// offending value ("records.abc.state: expected string").
class JsonDecodeError : public std::runtime_error {
public:
    explicit JsonDecodeError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// The exact integer a JSON number stands for, or nullopt. The parser keeps
// integral text within 64 bits as an integer (and turns integral double
// notation such as 1e3 into one too), which is taken as is. A value held as a
// double counts only while it is integral and within ±2^53, where a double is
// still exact; fractions, larger doubles and non-numbers give nullopt.
// Cases the parser decides before us, because it turns every number whose
// double is whole into an integer: integral text just below the int64 range
// ("-9223372036854775809") is rounded onto it, and fraction or exponent text
// beyond 2^53 that rounds to a whole double ("9007199254740993.5") reads as that
// double's integer. Only the raw text could tell those from exact integers.
std::optional<qint64> exactInt64(const QJsonValue& value);

// Reads the members of one object without QJsonValue's silent conversions.
// Required readers throw when the key is missing, null or of another type;
// optional readers return nullopt for missing or null and throw for another type.
class JsonObjectReader {
public:
    explicit JsonObjectReader(const QJsonObject& object, QString path = {});

    bool has(const QString& key) const;
    // The key path error messages use for this key.
    QString pathOf(const QString& key) const;

    QString string(const QString& key) const;
    std::optional<QString> optionalString(const QString& key) const;
    bool boolean(const QString& key) const;
    std::optional<bool> optionalBoolean(const QString& key) const;
    qint64 int64(const QString& key) const;
    std::optional<qint64> optionalInt64(const QString& key) const;
    double number(const QString& key) const;
    std::optional<double> optionalNumber(const QString& key) const;
    QJsonObject object(const QString& key) const;
    std::optional<QJsonObject> optionalObject(const QString& key) const;
    QJsonArray array(const QString& key) const;
    std::optional<QJsonArray> optionalArray(const QString& key) const;
    QStringList stringList(const QString& key) const;
    std::optional<QStringList> optionalStringList(const QString& key) const;

    // A reader for a nested object whose errors carry the full path.
    JsonObjectReader objectReader(const QString& key) const;
    std::optional<JsonObjectReader> optionalObjectReader(const QString& key) const;

private:
    QJsonValue required(const QString& key) const;
    std::optional<QJsonValue> present(const QString& key) const;

    QJsonObject m_object;
    QString m_path;
};

// Parses a whole document; throws JsonDecodeError on malformed input.
QJsonDocument parseJsonStrict(const QByteArray& bytes);
// The top-level object; throws JsonDecodeError when the document holds an array.
QJsonObject requireObject(const QJsonDocument& document);

}  // namespace tavlo::core
