#include "support/TextPrinters.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>
#include <QStringDecoder>
#include <QUrl>
#include <ostream>

namespace {

// Quoted, with the characters that would hide in a message spelled out:
// quotes, backslashes and control characters such as a line's end.
void printQuoted(const QByteArray& utf8, bool bytesAreText, std::ostream& out) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    out << '"';
    for (const char character : utf8) {
        const auto byte = static_cast<unsigned char>(character);
        if (character == '"' || character == '\\') {
            out << '\\' << character;
        } else if (character == '\n') {
            out << "\\n";
        } else if (character == '\t') {
            out << "\\t";
        } else if (byte < 0x20 || byte == 0x7f || (byte >= 0x80 && !bytesAreText)) {
            out << "\\x" << kHexDigits[byte >> 4] << kHexDigits[byte & 0xf];
        } else {
            out << character;
        }
    }
    out << '"';
}

bool isUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

}  // namespace

void PrintTo(const QString& text, std::ostream* out) {
    PrintTo(QStringView(text), out);
}

void PrintTo(QStringView text, std::ostream* out) {
    printQuoted(text.toUtf8(), true, *out);
}

void PrintTo(const QByteArray& bytes, std::ostream* out) {
    printQuoted(bytes, isUtf8(bytes), *out);
}

void PrintTo(const QUrl& url, std::ostream* out) {
    *out << "QUrl(";
    printQuoted(url.toString().toUtf8(), true, *out);
    *out << ')';
}

void PrintTo(const QJsonValue& value, std::ostream* out) {
    if (value.isUndefined()) {
        *out << "undefined";
        return;
    }
    // A document holds an array or an object only: the value is written as the one member of an array.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    *out << array.mid(1, array.size() - 2).toStdString();
}
