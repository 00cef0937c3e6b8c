#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "capabilities/CapabilityNotice.h"
#include "notifications/LocalNotificationEntry.h"

namespace tavlo::notifications {

// One display row of everything counted as a notification: a captured
// notification, a capability notice, the finished task timer or the unread
// morning summary. Coding-agent records never become rows here.
struct MokuNotificationRow {
    static constexpr int kMaxCount = 1'000'000;

    // The row's key within one list.
    QString id;
    QString title;
    QString detail;
    // How many notifications the row stands for; at least 1.
    int count = 1;
    // Changes whenever the row's content changes while the id stays.
    QString signature;
    // Higher first.
    int priority = 0;
    std::optional<capabilities::CapabilityNotice> notice;
    std::optional<LocalNotificationEntry> content;

    // A row made from an app-badge notice.
    bool isAppBadge() const { return notice && notice->kind == capabilities::CapabilityKind::appNotifications; }

    // One row per entry not yet viewed, in the entries' order.
    static QList<MokuNotificationRow> captured(const QList<LocalNotificationEntry>& entries);
    // The notices that count as notifications, highest priority first; equal
    // priorities keep their order.
    static QList<MokuNotificationRow> current(const QList<capabilities::CapabilityNotice>& notices);
    // The notifications the rows stand for, at most kMaxCount.
    static int totalCount(const QList<MokuNotificationRow>& rows);

    friend bool operator==(const MokuNotificationRow&, const MokuNotificationRow&) = default;
};

// Tells whether a list of rows brought something new: a new row id, a changed
// signature, or a grown app-badge count. The revision counts such lists.
class MokuSummaryChanges {
public:
    MokuSummaryChanges() = default;
    explicit MokuSummaryChanges(int revision) : revision_(revision) {}

    // Records the rows and returns the revision as a decimal text, the
    // summary signature of the list.
    QString update(const QList<MokuNotificationRow>& rows);
    int revision() const { return revision_; }

private:
    struct Seen {
        int count;
        QString signature;
    };
    bool changedFrom(const QList<MokuNotificationRow>& rows) const;

    QHash<QString, Seen> previous_;
    int revision_ = 0;
};

}  // namespace tavlo::notifications
