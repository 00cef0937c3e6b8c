#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

#include "core/Clock.h"
#include "notifications/LocalNotificationEntry.h"

namespace tavlo::notifications {

// The captured notifications of the current run, most recently accepted
// first, each kept for a limited time. Nothing of it is stored on disk.
// Main thread only.
class LocalNotificationInbox : public QObject {
    Q_OBJECT

public:
    static constexpr int kDefaultCapacity = 100;
    static constexpr double kDefaultLifetimeSeconds = 3600;
    static constexpr std::chrono::seconds kExpiryInterval{30};

    // Capacity is clamped to 1...500 and the lifetime to 1...86,400 seconds.
    // Expiry runs every 30 s on `scheduler` while the inbox exists.
    LocalNotificationInbox(core::Clock& clock, core::Scheduler& scheduler, int capacity = kDefaultCapacity,
                           double lifetimeSeconds = kDefaultLifetimeSeconds);

    static LocalNotificationInbox& shared();

    const QList<LocalNotificationEntry>& entries() const { return entries_; }
    const QSet<QString>& allowedSources() const { return allowedSources_; }
    void setAllowedSources(const QSet<QString>& sources) { allowedSources_ = sources; }
    int capacity() const { return capacity_; }
    double lifetime() const { return lifetime_; }
    int seenCount() const { return int(seen_.size()); }

    // Drops every entry at least `lifetime` old at `now`; identities stay seen.
    void expire(const QDateTime& now);
    // Withdrawing a source drops its entries and forgets its identities, so
    // its notifications can be accepted again once it is allowed again.
    void allow(const QString& source, bool enabled);
    // True when the entry was accepted.
    bool receive(const LocalNotificationEntry& entry, const QDateTime& now);
    // An updated notification: takes the place of the entry with the same
    // identity, at the front and unviewed. Without such an entry it is
    // received as a new one, so an identity already seen (dismissed or
    // expired) stays away. True when accepted.
    bool replace(const LocalNotificationEntry& entry, const QDateTime& now);
    void markViewed(const LocalNotificationEntry::Key& key);
    // The identity stays seen, so the same notification is not captured again.
    void dismiss(const LocalNotificationEntry::Key& key);
    // Empties everything; used at sign-out.
    void reset();

signals:
    void entriesChanged();
    // Each entry as it is accepted, new or replacing, before entriesChanged.
    void accepted(const tavlo::notifications::LocalNotificationEntry& entry);

private:
    bool acceptable(const LocalNotificationEntry& entry, const QDateTime& now) const;
    bool withinLimits(const LocalNotificationEntry& entry, const QDateTime& now) const;

    int capacity_;
    double lifetime_;
    QList<LocalNotificationEntry> entries_;
    QSet<QString> allowedSources_;
    QHash<LocalNotificationEntry::Key, QDateTime> seen_;
    core::TimerHandle expiryTimer_;
};

}  // namespace tavlo::notifications
