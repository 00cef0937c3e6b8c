#include "notifications/LocalNotificationInbox.h"

#include <algorithm>

#include "core/ProcessTime.h"
#include "core/Text.h"
#include "notifications/MainThread.h"

namespace tavlo::notifications {
namespace {

constexpr int kMaxCapacity = 500;
constexpr double kMaxLifetimeSeconds = 86400;
constexpr int kSeenPerCapacity = 10;

bool optionalWithin(const std::optional<QString>& text, int limit) {
    return !text || core::withinGraphemes(*text, limit);
}

}  // namespace

LocalNotificationInbox::LocalNotificationInbox(core::Clock& clock, core::Scheduler& scheduler, int capacity,
                                               double lifetimeSeconds)
    : capacity_(std::clamp(capacity, 1, kMaxCapacity)),
      lifetime_(std::clamp(lifetimeSeconds, 1.0, kMaxLifetimeSeconds)) {
    expiryTimer_ = scheduler.repeating(kExpiryInterval, this, [this, &clock] { expire(clock.now()); });
}

LocalNotificationInbox& LocalNotificationInbox::shared() {
    static LocalNotificationInbox inbox(core::processClock(), core::processScheduler());
    return inbox;
}

void LocalNotificationInbox::expire(const QDateTime& now) {
    requireMainThread();
    const qsizetype before = entries_.size();
    entries_.removeIf(
        [&](const LocalNotificationEntry& entry) { return entry.receivedAt.msecsTo(now) / 1000.0 >= lifetime_; });
    if (entries_.size() != before) emit entriesChanged();
}

void LocalNotificationInbox::allow(const QString& source, bool enabled) {
    requireMainThread();
    if (enabled) {
        allowedSources_.insert(source);
        return;
    }
    allowedSources_.remove(source);
    seen_.removeIf([&](const auto& item) { return item.key().source == source; });
    if (entries_.removeIf([&](const LocalNotificationEntry& entry) { return entry.id.source == source; }) > 0)
        emit entriesChanged();
}

bool LocalNotificationInbox::withinLimits(const LocalNotificationEntry& entry, const QDateTime& now) const {
    const auto& id = entry.id;
    if (!allowedSources_.contains(id.source)) return false;
    if (id.event.isEmpty() || id.account.isEmpty()) return false;
    if (!core::withinGraphemes(id.event, 512) || !core::withinGraphemes(id.source, 128) ||
        !core::withinGraphemes(id.account, 512))
        return false;
    if (!core::withinGraphemes(entry.sourceName, 256) || !optionalWithin(entry.sender, 512)) return false;
    if (entry.title.isEmpty() || !core::withinGraphemes(entry.title, 1000)) return false;
    if (!optionalWithin(entry.body, 8000)) return false;
    if (!entry.receivedAt.isValid() || entry.receivedAt > now) return false;
    return entry.receivedAt.msecsTo(now) / 1000.0 < lifetime_;
}

bool LocalNotificationInbox::acceptable(const LocalNotificationEntry& entry, const QDateTime& now) const {
    if (!withinLimits(entry, now) || seen_.contains(entry.id)) return false;
    return seen_.size() < qsizetype(capacity_) * kSeenPerCapacity;
}

bool LocalNotificationInbox::receive(const LocalNotificationEntry& entry, const QDateTime& now) {
    requireMainThread();
    expire(now);
    if (!acceptable(entry, now)) return false;
    seen_.insert(entry.id, entry.receivedAt);
    entries_.prepend(entry);
    if (entries_.size() > capacity_) entries_.resize(capacity_);
    emit accepted(entry);
    emit entriesChanged();
    return true;
}

bool LocalNotificationInbox::replace(const LocalNotificationEntry& entry, const QDateTime& now) {
    requireMainThread();
    expire(now);
    const auto earlier =
        std::find_if(entries_.begin(), entries_.end(), [&](const auto& held) { return held.id == entry.id; });
    if (earlier == entries_.end()) return receive(entry, now);
    if (!withinLimits(entry, now)) return false;
    entries_.erase(earlier);
    LocalNotificationEntry updated = entry;
    updated.viewed = false;
    seen_.insert(updated.id, updated.receivedAt);
    entries_.prepend(updated);
    emit accepted(updated);
    emit entriesChanged();
    return true;
}

void LocalNotificationInbox::markViewed(const LocalNotificationEntry::Key& key) {
    requireMainThread();
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.id == key; });
    if (it == entries_.end() || it->viewed) return;
    it->viewed = true;
    emit entriesChanged();
}

void LocalNotificationInbox::dismiss(const LocalNotificationEntry::Key& key) {
    requireMainThread();
    if (entries_.removeIf([&](const LocalNotificationEntry& entry) { return entry.id == key; }) > 0)
        emit entriesChanged();
}

void LocalNotificationInbox::reset() {
    requireMainThread();
    allowedSources_.clear();
    seen_.clear();
    if (entries_.isEmpty()) return;
    entries_.clear();
    emit entriesChanged();
}

}  // namespace tavlo::notifications
