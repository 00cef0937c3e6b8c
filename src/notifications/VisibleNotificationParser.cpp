#include "notifications/VisibleNotificationParser.h"

#include <QStringList>
#include <algorithm>

#include "core/Localization.h"
#include "core/Text.h"
#include "core/Uuid.h"
#include "notifications/NotificationMarkup.h"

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

bool containsWithoutCase(const QStringList& list, const QString& text) {
    return !text.isEmpty() && list.contains(text, Qt::CaseInsensitive);
}

QString withoutDesktopSuffix(const QString& id) {
    return id.endsWith(QLatin1String(".desktop")) ? id.chopped(8) : id;
}

}  // namespace

std::optional<QString> VisibleNotificationParser::sourceOf(const platform::NotificationCalls::Call& call,
                                                           const QSet<QString>& allowed) const {
    const QString desktopEntry = withoutDesktopSuffix(call.desktopEntry.trimmed());
    const QString application = trimmedOfMarks(call.application);
    QStringList ids(allowed.begin(), allowed.end());
    std::sort(ids.begin(), ids.end());
    for (const QString& id : ids) {
        const auto sender = sources_.constFind(id);
        if (sender == sources_.constEnd()) continue;
        if (containsWithoutCase(sender->desktopIds, desktopEntry) || containsWithoutCase(sender->names, application) ||
            containsWithoutCase(sender->desktopIds, application))
            return id;
    }
    return std::nullopt;
}

std::optional<LocalNotificationEntry> VisibleNotificationParser::entry(const platform::NotificationCalls::Call& call,
                                                                       const QSet<QString>& allowed,
                                                                       const QDateTime& now) const {
    if (!core::parseUuid(call.identifier)) return std::nullopt;
    const std::optional<QString> source = sourceOf(call, allowed);
    if (!source) return std::nullopt;
    const QString summary = trimmedOfMarks(core::shownAsWritten(call.summary));
    const QString text = trimmedOfMarks(
        core::shownAsWritten(plainTextOfNotificationMarkup(core::graphemePrefix(call.body, kMaxMarkup))));
    const QString body = summary.isEmpty() || text.isEmpty() ? summary + text : summary + u' ' + text;
    if (body.isEmpty() || !core::withinGraphemes(body, kMaxBody)) return std::nullopt;
    return LocalNotificationEntry{{*source, kLocalSessionAccount, call.identifier.toLower()},
                                  sources_.value(*source).displayName,
                                  std::nullopt,
                                  core::localized("Bildirim"),
                                  body,
                                  now,
                                  false,
                                  false};
}

}  // namespace tavlo::notifications
