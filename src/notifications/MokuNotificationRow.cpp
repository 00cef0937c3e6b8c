#include "notifications/MokuNotificationRow.h"

#include <algorithm>

#include "core/Localization.h"

namespace tavlo::notifications {

using capabilities::CapabilityKind;
using capabilities::CapabilityNotice;

namespace {

int noticePriority(const CapabilityNotice& notice) {
    if (notice.urgent) return 90;
    if (notice.kind == CapabilityKind::calendar) return 80;
    if (notice.kind == CapabilityKind::appNotifications) return 70;
    return 40;
}

}  // namespace

QList<MokuNotificationRow> MokuNotificationRow::captured(const QList<LocalNotificationEntry>& entries) {
    QList<MokuNotificationRow> rows;
    rows.reserve(entries.size());
    for (const LocalNotificationEntry& entry : entries) {
        if (entry.viewed) continue;
        rows.append({QStringLiteral("content:") + entry.id.source + QLatin1Char(':') + entry.id.event,
                     entry.isTest ? entry.sourceName + QStringLiteral(" · Test") : entry.sourceName,
                     entry.body ? *entry.body : core::localized("İçerik kaynak tarafından sunulmadı."), 1,
                     entry.id.event, 75, std::nullopt, entry});
    }
    return rows;
}

QList<MokuNotificationRow> MokuNotificationRow::current(const QList<CapabilityNotice>& notices) {
    QList<MokuNotificationRow> rows;
    rows.reserve(notices.size());
    for (const CapabilityNotice& notice : notices) {
        if (!notice.countsAsNotification) continue;
        rows.append({notice.id(), notice.title, notice.detail, std::clamp(notice.notificationCount, 1, kMaxCount),
                     notice.signature, noticePriority(notice), notice, std::nullopt});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const MokuNotificationRow& a, const MokuNotificationRow& b) {
        return a.priority > b.priority;
    });
    return rows;
}

int MokuNotificationRow::totalCount(const QList<MokuNotificationRow>& rows) {
    int total = 0;
    for (const MokuNotificationRow& row : rows) total = int(std::min<qint64>(qint64(total) + row.count, kMaxCount));
    return total;
}

bool MokuSummaryChanges::changedFrom(const QList<MokuNotificationRow>& rows) const {
    for (const MokuNotificationRow& row : rows) {
        const auto seen = previous_.constFind(row.id);
        if (seen == previous_.constEnd()) return true;
        if (row.isAppBadge()) {
            if (row.count > seen->count) return true;
            if (row.count < seen->count) continue;
        }
        if (row.signature != seen->signature) return true;
    }
    return false;
}

QString MokuSummaryChanges::update(const QList<MokuNotificationRow>& rows) {
    if (rows.isEmpty()) {
        previous_.clear();
        return QString::number(revision_);
    }
    const bool changed = changedFrom(rows);
    // A repeated id keeps its last row's state.
    QHash<QString, Seen> next;
    next.reserve(rows.size());
    for (const MokuNotificationRow& row : rows) next.insert(row.id, {row.count, row.signature});
    previous_ = std::move(next);
    if (changed) ++revision_;
    return QString::number(revision_);
}

}  // namespace tavlo::notifications
