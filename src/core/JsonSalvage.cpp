#include "core/JsonSalvage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <cstring>
#include <optional>

namespace tavlo::core {
namespace {

// Deeper than any record of this program; a text nested further is not looked into, so a hostile one cannot
// exhaust the stack.
constexpr int kDeepestLook = 64;

// The member or entry texts of the object or array that opens at `open`, in
// order, split at its own commas; the last one runs to the end of the text
// when the container never closes.
// Follows a JSON text character by character to tell its structure from the insides of its strings.
class StringTracker {
public:
    // Whether `c` is structure: outside every string, and no quote that opens or closes one.
    bool isStructure(char c) {
        if (inString_) {
            if (escaped_)
                escaped_ = false;
            else if (c == '\\')
                escaped_ = true;
            else if (c == '"')
                inString_ = false;
            return false;
        }
        if (c == '"') inString_ = true;
        return !inString_;
    }

private:
    bool inString_ = false;
    bool escaped_ = false;
};

struct ContainerText {
    QList<QByteArrayView> pieces;
    bool closed = false;
};

ContainerText containerText(QByteArrayView text, qsizetype open) {
    ContainerText container;
    const char closer = text.at(open) == '{' ? '}' : ']';
    int depth = 0;
    StringTracker strings;
    qsizetype pieceStart = open + 1;
    for (qsizetype at = pieceStart; at < text.size(); ++at) {
        const char c = text.at(at);
        if (!strings.isStructure(c)) continue;
        if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        } else if (depth == 0 && (c == ',' || c == closer)) {
            container.pieces.append(text.sliced(pieceStart, at - pieceStart));
            if (c == closer) {
                container.closed = true;
                return container;
            }
            pieceStart = at + 1;
        }
    }
    container.pieces.append(text.sliced(pieceStart));
    return container;
}

// Where the object or array that `text` opens with begins; nothing when the text opens with anything else.
std::optional<qsizetype> openingBracket(QByteArrayView text, const char* brackets) {
    const QByteArrayView trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.front() == '\0' || !std::strchr(brackets, trimmed.front())) return std::nullopt;
    return trimmed.data() - text.data();
}

std::optional<QJsonDocument> parsedWhole(const QByteArray& text) {
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) return std::nullopt;
    return document;
}

std::optional<QJsonObject> wholeMember(QByteArrayView piece) {
    const auto document = parsedWhole('{' + piece.toByteArray() + '}');
    if (!document) return std::nullopt;
    return document->object();
}

// The name of a member whose value does not parse, and that value's text.
struct DamagedMember {
    QString name;
    QByteArrayView value;
};

std::optional<DamagedMember> damagedMember(QByteArrayView piece) {
    StringTracker strings;
    for (qsizetype at = 0; at < piece.size(); ++at) {
        if (strings.isStructure(piece.at(at)) && piece.at(at) == ':') {
            const auto name = parsedWhole('[' + piece.first(at).toByteArray() + ']');
            if (!name || !name->array().at(0).isString()) return std::nullopt;
            return DamagedMember{name->array().at(0).toString(), piece.sliced(at + 1)};
        }
    }
    return std::nullopt;
}

QJsonValue readableContainer(QByteArrayView text, qsizetype open, int depth, bool& cut);

// How many values open at the top of an entry's text: two records run together for want of a comma ("}{") are two
// lost, not one.
qsizetype valuesOpened(QByteArrayView piece) {
    qsizetype opened = 0;
    int depth = 0;
    StringTracker strings;
    for (const char c : piece) {
        if (!strings.isStructure(c)) continue;
        if (c == '{' || c == '[') {
            if (depth == 0) ++opened;
            ++depth;
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return std::max<qsizetype>(opened, 1);
}

// The value of a member that does not parse whole: an object or an array keeps what reads of it; anything else is
// lost.
std::optional<QJsonValue> readablePart(QByteArrayView text, int depth, bool& cut) {
    const auto open = openingBracket(text, "{[");
    if (!open || depth >= kDeepestLook) return std::nullopt;
    return readableContainer(text, *open, depth + 1, cut);
}

// A scalar that runs to a cut may itself be cut ("12" of "1234"); an object or array that parses closed is whole.
bool trustworthy(const QJsonValue& value, bool atCut) {
    return !atCut || value.isObject() || value.isArray();
}

QJsonValue readableContainer(QByteArrayView text, qsizetype open, int depth, bool& cut) {
    const ContainerText container = containerText(text, open);
    // Only the outermost value's end is the end of the text; an inner one left open lies among damage.
    if (depth == 0 && !container.closed) cut = true;
    const auto atCut = [&](qsizetype i) { return !container.closed && i + 1 == container.pieces.size(); };
    if (text.at(open) == '{') {
        QJsonObject object;
        for (qsizetype i = 0; i < container.pieces.size(); ++i) {
            const QByteArrayView piece = container.pieces.at(i);
            const auto whole = wholeMember(piece);
            if (whole && whole->size() == 1 && trustworthy(whole->begin().value(), atCut(i))) {
                object.insert(whole->begin().key(), whole->begin().value());
            } else if (const auto member = damagedMember(piece)) {
                if (const auto part = readablePart(member->value, depth, cut)) object.insert(member->name, *part);
            }
        }
        return object;
    }
    // An entry that does not parse whole is a record that did not read, whatever part of it might: it stands as
    // null, to be counted.
    QJsonArray array;
    for (qsizetype i = 0; i < container.pieces.size(); ++i) {
        const QByteArrayView piece = container.pieces.at(i);
        // "[]", or a text cut right after a comma: no entry there.
        const bool onlyPiece = container.pieces.size() == 1;
        if (piece.trimmed().isEmpty() && (onlyPiece || atCut(i))) continue;
        const auto whole = parsedWhole('[' + piece.toByteArray() + ']');
        const bool readable = whole && whole->array().size() == 1 && trustworthy(whole->array().at(0), atCut(i));
        if (readable) {
            array.append(whole->array().at(0));
            continue;
        }
        for (qsizetype lost = valuesOpened(piece); lost > 0; --lost) array.append(QJsonValue(QJsonValue::Null));
    }
    return array;
}

}  // namespace

QJsonObject readableMembers(const QByteArray& text) {
    QJsonObject readable;
    const auto open = openingBracket(text, "{");
    if (!open) return readable;
    for (const QByteArrayView member : containerText(text, *open).pieces) {
        if (const auto whole = wholeMember(member)) {
            for (auto it = whole->begin(); it != whole->end(); ++it) readable.insert(it.key(), it.value());
        }
    }
    return readable;
}

ReadableJson readableJson(const QByteArray& text) {
    ReadableJson read;
    if (const auto open = openingBracket(text, "{[")) read.value = readableContainer(text, *open, 0, read.cut);
    return read;
}

}  // namespace tavlo::core
