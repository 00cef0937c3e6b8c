#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

#include "notifications/AppNoticeSource.h"
#include "notifications/LocalNotificationEntry.h"
#include "notifications/MokuNotificationRow.h"
#include "notifications/ZiboNotificationHistory.h"

namespace tavlo::platform {
class ApplicationFolders;
}

// The lists the notifications view shows, apart from its widgets.
namespace tavlo::surfaces::notices {

// One row of the compact list: a captured notification, or a message of the
// hub's notification history that no captured one stands for.
struct UnifiedNotice {
    QString id;
    QString title;
    // May hold line feeds.
    QString detail;
    QDateTime date;
    std::optional<notifications::LocalNotificationEntry> entry;
    // The desktop entry of the application the notice came from.
    std::optional<QUrl> applicationURL;

    bool unread() const { return entry && !entry->viewed; }
    friend bool operator==(const UnifiedNotice&, const UnifiedNotice&) = default;
};

// The hub's notification messages, newest first; equal times keep the hub's order.
QList<notifications::NotificationMessage> history(QList<notifications::NotificationMessage> messages);

// Captured notices in inbox order, then the history messages (newest first)
// whose id no captured notice has, all sorted newest first and, at equal
// dates, by ascending id. A message whose id begins with "content:" is the
// journal's copy of a captured notification: its first line is the title and
// the source it names gives the application.
QList<UnifiedNotice> unified(const QList<notifications::LocalNotificationEntry>& entries,
                             const QList<notifications::NotificationMessage>& newestFirst,
                             const QList<notifications::AppNoticeSource>& sources,
                             const platform::ApplicationFolders& folders);

// The rows of "Şimdi": the captured entries not viewed, the notices that count
// as notifications, then the finished task timer's row.
QList<notifications::MokuNotificationRow> current(const QList<notifications::LocalNotificationEntry>& entries,
                                                  const QList<capabilities::CapabilityNotice>& notices,
                                                  const QList<notifications::MokuNotificationRow>& timerRows);

// The badge symbol of a "Şimdi" row.
QString symbol(const notifications::MokuNotificationRow& row);

}  // namespace tavlo::surfaces::notices
