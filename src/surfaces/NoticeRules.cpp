#include "surfaces/NoticeRules.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "platform/ApplicationFolders.h"

namespace tavlo::surfaces::notices {

namespace {

using notifications::AppNoticeSource;
using notifications::LocalNotificationEntry;

const QString contentPrefix = QStringLiteral("content:");

QString noticeID(const LocalNotificationEntry::Key& key) {
    return contentPrefix + key.source + u':' + key.account + u':' + key.event;
}

// Each source's application looked up once per list: a lookup reads the applications folders.
class ApplicationURLs {
public:
    ApplicationURLs(const QList<AppNoticeSource>& sources, const platform::ApplicationFolders& folders)
        : sources_(sources), folders_(folders) {}

    std::optional<QUrl> forEntry(const LocalNotificationEntry& entry) {
        for (const AppNoticeSource& source : sources_)
            if (source.id == entry.id.source || source.bundleIDs.contains(entry.id.source) ||
                source.name == entry.sourceName)
                return of(source);
        return std::nullopt;
    }
    std::optional<QUrl> named(const QString& name) {
        for (const AppNoticeSource& source : sources_)
            if (source.name == name) return of(source);
        return std::nullopt;
    }

private:
    std::optional<QUrl> of(const AppNoticeSource& source) {
        auto found = resolved_.constFind(source.id);
        if (found == resolved_.constEnd()) found = resolved_.insert(source.id, source.url(folders_));
        return *found;
    }

    const QList<AppNoticeSource>& sources_;
    const platform::ApplicationFolders& folders_;
    QHash<QString, std::optional<QUrl>> resolved_;
};

UnifiedNotice captured(const LocalNotificationEntry& entry, ApplicationURLs& urls) {
    QString title = entry.sourceName;
    if (entry.sender) title += QStringLiteral(" · ") + *entry.sender;
    QStringList detail;
    if (!entry.title.isEmpty()) detail << entry.title;
    if (entry.body && !entry.body->isEmpty()) detail << *entry.body;
    return {noticeID(entry.id), title, detail.join(u'\n'), entry.receivedAt, entry, urls.forEntry(entry)};
}

UnifiedNotice recorded(const notifications::NotificationMessage& message, ApplicationURLs& urls) {
    if (!message.id.startsWith(contentPrefix))
        return {message.id, QStringLiteral("Zibo"), message.text, message.createdAt, std::nullopt, std::nullopt};
    QStringList lines = message.text.split(u'\n');
    const QString title = lines.takeFirst();
    return {message.id, title, lines.join(u'\n'), message.createdAt, std::nullopt, urls.named(title)};
}

}  // namespace

QList<notifications::NotificationMessage> history(QList<notifications::NotificationMessage> messages) {
    std::stable_sort(messages.begin(), messages.end(),
                     [](const auto& a, const auto& b) { return a.createdAt > b.createdAt; });
    return messages;
}

QList<UnifiedNotice> unified(const QList<LocalNotificationEntry>& entries,
                             const QList<notifications::NotificationMessage>& newestFirst,
                             const QList<AppNoticeSource>& sources, const platform::ApplicationFolders& folders) {
    ApplicationURLs urls(sources, folders);
    QList<UnifiedNotice> list;
    list.reserve(entries.size() + newestFirst.size());
    QSet<QString> capturedIDs;
    for (const LocalNotificationEntry& entry : entries) {
        list << captured(entry, urls);
        capturedIDs.insert(list.last().id);
    }
    for (const auto& message : newestFirst)
        if (!capturedIDs.contains(message.id)) list << recorded(message, urls);
    std::stable_sort(list.begin(), list.end(), [](const UnifiedNotice& a, const UnifiedNotice& b) {
        if (a.date != b.date) return a.date > b.date;
        return a.id < b.id;
    });
    return list;
}

QList<notifications::MokuNotificationRow> current(const QList<LocalNotificationEntry>& entries,
                                                  const QList<capabilities::CapabilityNotice>& notices,
                                                  const QList<notifications::MokuNotificationRow>& timerRows) {
    return notifications::MokuNotificationRow::captured(entries) +
           notifications::MokuNotificationRow::current(notices) + timerRows;
}

QString symbol(const notifications::MokuNotificationRow& row) {
    using capabilities::CapabilityKind;
    if (row.content) return QStringLiteral("message.fill");
    if (row.id == QLatin1String("voice-timer")) return QStringLiteral("timer");
    if (row.notice) {
        switch (row.notice->kind) {
            case CapabilityKind::calendar:
                return QStringLiteral("calendar");
            case CapabilityKind::reminders:
                return QStringLiteral("checklist");
            case CapabilityKind::appNotifications:
                return QStringLiteral("app.badge.fill");
            default:
                break;
        }
    }
    return QStringLiteral("bell.fill");
}

}  // namespace tavlo::surfaces::notices
