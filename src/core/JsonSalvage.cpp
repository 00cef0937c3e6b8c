#include "core/JsonSalvage.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace tavlo::core {
namespace {

// The top-level member texts of the object that opens `text`, in order; the
// last one runs to the end of the text when the object never closes.
QList<QByteArray> topLevelMemberTexts(const QByteArray& text) {
    QList<QByteArray> members;
    const qsizetype open = text.indexOf('{');
    if (open < 0 || !text.left(open).trimmed().isEmpty()) return members;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    qsizetype memberStart = open + 1;
    for (qsizetype at = memberStart; at < text.size(); ++at) {
        const char c = text.at(at);
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        } else if (depth == 0 && (c == ',' || c == '}')) {
            members.append(text.mid(memberStart, at - memberStart));
            if (c == '}') return members;
            memberStart = at + 1;
        }
    }
    members.append(text.mid(memberStart));
    return members;
}

}  // namespace

QJsonObject readableMembers(const QByteArray& text) {
    QJsonObject readable;
    for (const QByteArray& member : topLevelMemberTexts(text)) {
        QJsonParseError error;
        const QJsonDocument piece = QJsonDocument::fromJson('{' + member + '}', &error);
        if (error.error != QJsonParseError::NoError) continue;
        const QJsonObject object = piece.object();
        for (auto it = object.begin(); it != object.end(); ++it) readable.insert(it.key(), it.value());
    }
    return readable;
}

}  // namespace tavlo::core
