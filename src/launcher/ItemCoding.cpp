#include "launcher/ItemCoding.h"

#include <QJsonArray>
#include <QJsonObject>

#include <charconv>
#include <cmath>

#include "core/Dates.h"
#include "core/StrictJson.h"
#include "core/Uuid.h"

namespace tavlo::launcher {
namespace {

// A JSON writer that keeps the order of keys as written (QJsonObject sorts
// them) and writes 64-bit integers and dates exactly.
class IndentedJsonWriter {
public:
    QByteArray take() {
        m_out.append('\n');
        return std::move(m_out);
    }

    void beginArray() { begin('['); }
    void endArray() { end(']'); }
    void beginObject() { begin('{'); }
    void endObject() { end('}'); }

    void key(const QString& name) {
        element();
        appendString(name);
        m_out.append(": ");
        m_afterKey = true;
    }
    void string(const QString& text) {
        element();
        appendString(text);
    }
    void integer(qint64 number) {
        element();
        m_out.append(QByteArray::number(number));
    }
    void real(double number) {
        element();
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
        m_out.append(buffer, result.ptr - buffer);
    }

private:
    void begin(char bracket) {
        element();
        m_out.append(bracket);
        m_hasElements.push_back(false);
    }
    void end(char bracket) {
        const bool hadElements = m_hasElements.back();
        m_hasElements.pop_back();
        if (hadElements) newLine();
        m_out.append(bracket);
    }
    // Places the separator and indentation before a value, unless it follows a key.
    void element() {
        if (m_afterKey) {
            m_afterKey = false;
            return;
        }
        if (m_hasElements.empty()) return;
        if (m_hasElements.back()) m_out.append(',');
        m_hasElements.back() = true;
        newLine();
    }
    void newLine() {
        m_out.append('\n');
        m_out.append(QByteArray(2 * m_hasElements.size(), ' '));
    }
    void appendString(const QString& text) {
        m_out.append('"');
        qsizetype runStart = 0;
        const auto flushRun = [&](qsizetype upTo) {
            if (upTo > runStart) m_out.append(QStringView(text).mid(runStart, upTo - runStart).toUtf8());
        };
        for (qsizetype index = 0; index < text.size(); ++index) {
            const char16_t c = text.at(index).unicode();
            if (c >= 0x20 && c != u'"' && c != u'\\') continue;
            flushRun(index);
            runStart = index + 1;
            switch (c) {
                case u'"':
                    m_out.append("\\\"");
                    break;
                case u'\\':
                    m_out.append("\\\\");
                    break;
                case u'\n':
                    m_out.append("\\n");
                    break;
                case u'\r':
                    m_out.append("\\r");
                    break;
                case u'\t':
                    m_out.append("\\t");
                    break;
                default:
                    m_out.append(QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0')).toLatin1());
            }
        }
        flushRun(text.size());
        m_out.append('"');
    }

    QByteArray m_out;
    std::vector<bool> m_hasElements;
    bool m_afterKey = false;
};

Item decodeItem(const QJsonValue& value, const QString& path) {
    if (!value.isObject()) throw core::JsonDecodeError(path + QStringLiteral(": expected object"));
    const core::JsonObjectReader reader(value.toObject(), path);

    Item item(reader.string(QStringLiteral("name")), reader.string(QStringLiteral("type")));
    if (const auto idText = reader.optionalString(QStringLiteral("id"))) {
        const auto id = core::parseUuid(*idText);
        if (!id) throw core::JsonDecodeError(reader.pathOf(QStringLiteral("id")) + QStringLiteral(": not a UUID"));
        item.id = *id;
    }
    item.value = reader.optionalString(QStringLiteral("value"));
    item.icon = reader.optionalString(QStringLiteral("icon"));
    item.group = reader.optionalString(QStringLiteral("group"));
    if (const auto usage = reader.optionalObjectReader(QStringLiteral("usage"))) {
        const double seconds = usage->number(QStringLiteral("lastOpened"));
        const QDateTime lastOpened = core::dateFromSecondsSinceReferenceDate(seconds);
        if (!lastOpened.isValid()) {
            throw core::JsonDecodeError(usage->pathOf(QStringLiteral("lastOpened")) + QStringLiteral(": not a date"));
        }
        item.usage = ItemUsage{usage->string(QStringLiteral("target")), usage->string(QStringLiteral("type")),
                               usage->int64(QStringLiteral("count")), lastOpened};
    }
    return item;
}

}  // namespace

std::optional<QByteArray> encodeItems(const QList<Item>& items, QString* error) {
    IndentedJsonWriter writer;
    writer.beginArray();
    for (const Item& item : items) {
        writer.beginObject();
        writer.key(QStringLiteral("id"));
        writer.string(core::uuidText(item.id));
        writer.key(QStringLiteral("name"));
        writer.string(item.name);
        writer.key(QStringLiteral("type"));
        writer.string(item.type);
        if (item.value) {
            writer.key(QStringLiteral("value"));
            writer.string(*item.value);
        }
        if (item.icon) {
            writer.key(QStringLiteral("icon"));
            writer.string(*item.icon);
        }
        if (item.usage) {
            const double seconds = core::secondsSinceReferenceDate(item.usage->lastOpened);
            if (!std::isfinite(seconds)) {
                if (error) *error = QStringLiteral("%1: lastOpened is not a valid date").arg(item.name);
                return std::nullopt;
            }
            writer.key(QStringLiteral("usage"));
            writer.beginObject();
            writer.key(QStringLiteral("target"));
            writer.string(item.usage->target);
            writer.key(QStringLiteral("type"));
            writer.string(item.usage->type);
            writer.key(QStringLiteral("count"));
            writer.integer(item.usage->count);
            writer.key(QStringLiteral("lastOpened"));
            writer.real(seconds);
            writer.endObject();
        }
        if (item.group) {
            writer.key(QStringLiteral("group"));
            writer.string(*item.group);
        }
        writer.endObject();
    }
    writer.endArray();
    return writer.take();
}

DecodedItems decodeItemsEntryByEntry(const QByteArray& bytes) {
    const QJsonDocument document = core::parseJsonStrict(bytes);
    if (!document.isArray()) throw core::JsonDecodeError(QStringLiteral("expected an array of items"));
    const QJsonArray array = document.array();
    DecodedItems decoded;
    decoded.items.reserve(array.size());
    for (qsizetype index = 0; index < array.size(); ++index) {
        try {
            decoded.items.append(decodeItem(array.at(index), QStringLiteral("[%1]").arg(index)));
        } catch (const core::JsonDecodeError& error) {
            decoded.unreadable.append(error.message());
        }
    }
    return decoded;
}

QList<Item> decodeItems(const QByteArray& bytes) {
    DecodedItems decoded = decodeItemsEntryByEntry(bytes);
    if (!decoded.unreadable.isEmpty()) throw core::JsonDecodeError(decoded.unreadable.first());
    return std::move(decoded.items);
}

QByteArray encodeFolderNames(const QStringList& names) {
    IndentedJsonWriter writer;
    writer.beginArray();
    for (const QString& name : names) writer.string(name);
    writer.endArray();
    return writer.take();
}

std::optional<QStringList> decodeFolderNames(const QByteArray& bytes) {
    QJsonDocument document;
    try {
        document = core::parseJsonStrict(bytes);
    } catch (const core::JsonDecodeError&) {
        return std::nullopt;
    }
    if (!document.isArray()) return std::nullopt;
    QStringList names;
    for (const QJsonValue& value : document.array()) {
        if (!value.isString()) return std::nullopt;
        names.append(value.toString());
    }
    return names;
}

}  // namespace tavlo::launcher
