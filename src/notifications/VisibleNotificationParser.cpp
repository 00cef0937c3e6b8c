#include "notifications/VisibleNotificationParser.h"

#include <QStringList>
#include <algorithm>

#include "core/Localization.h"
#include "core/Text.h"
#include "core/Uuid.h"

namespace tavlo::notifications {
namespace {

bool isEdgeSpace(QChar c) {
    return c.isSpace() || c == QChar(0x200E) || c == QChar(0x200F);
}

QString trimmedOfMarks(const QString& text) {
    qsizetype start = 0, end = text.size();
    while (start < end && isEdgeSpace(text[start])) ++start;
    while (end > start && isEdgeSpace(text[end - 1])) --end;
    return text.mid(start, end - start);
}

// The display name first; some applications announce themselves by another name.
QStringList prefixesFor(const QString& id, const QString& name) {
    QStringList prefixes{name};
    if (id == QLatin1String("messages")) prefixes << QStringLiteral("Messages");
    if (id == QLatin1String("mail")) prefixes << QStringLiteral("Mail") << QStringLiteral("Posta");
    return prefixes;
}

bool withinCharacters(const QString& text, int limit) {
    return text.size() <= limit || core::graphemeCount(text) <= limit;
}

}  // namespace

std::optional<LocalNotificationEntry> VisibleNotificationParser::entry(const QString& identifier,
                                                                       const QString& description,
                                                                       const QSet<QString>& allowed,
                                                                       const QDateTime& now) const {
    if (!core::parseUuid(identifier) || !withinCharacters(description, kMaxDescription)) return std::nullopt;
    const QString text = trimmedOfMarks(description);

    QStringList ids(allowed.begin(), allowed.end());
    std::sort(ids.begin(), ids.end());
    for (const QString& id : ids) {
        const auto name = sources_.constFind(id);
        if (name == sources_.constEnd()) continue;
        for (const QString& prefix : prefixesFor(id, *name)) {
            if (!text.startsWith(prefix + QStringLiteral(", "))) continue;
            const QString body = text.mid(prefix.size() + 2).trimmed();
            if (body.isEmpty() || !withinCharacters(body, kMaxBody)) return std::nullopt;
            return LocalNotificationEntry{{id, kLocalSessionAccount, identifier.toLower()},
                                          *name,
                                          std::nullopt,
                                          core::localized("Bildirim"),
                                          body,
                                          now,
                                          false,
                                          false};
        }
    }
    return std::nullopt;
}

}  // namespace tavlo::notifications
