#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

#include "core/Clock.h"
#include "core/JsonFile.h"
#include "notifications/LocalNotificationEntry.h"
#include "notifications/MokuNotificationRow.h"

namespace tavlo::notifications {

// One account's history of notifications on this computer: the newest 200
// items in a private file named after the account, plus the last state of
// every row, so that a notice is recorded once when it shows up or changes.
// Main thread only.
class MokuNotificationJournal {
public:
    static constexpr int kMaxEntries = 200;

    struct Entry {
        // "content:<source>:<account>:<event>", "notice:<UUID>", or a local message's own id.
        QString id;
        QString text;
        QDateTime date;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    struct State {
        int count = 0;
        QString signature;
        friend bool operator==(const State&, const State&) = default;
    };

    struct Snapshot {
        // Oldest recorded first.
        QList<Entry> entries;
        QHash<QString, State> previous;
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };

    // Reads the account's file in `directory`; a missing or damaged file
    // gives an empty journal. A damaged file is moved aside before the first
    // save rather than overwritten. Opening never writes.
    MokuNotificationJournal(const QString& account, const QString& directory, const core::Clock& clock);

    // "notifications-<lowercase hex SHA-256 of the account key>.json"
    static QString fileName(const QString& account);

    const QString& path() const { return file_.path(); }
    const Snapshot& snapshot() const { return snapshot_; }
    void setSnapshot(Snapshot snapshot);
    bool saveFailed() const { return saveFailed_; }

    // Records a captured notification once; nothing when it is already there.
    std::optional<Entry> receive(const LocalNotificationEntry& entry);
    // Records a local message once per id, dated now.
    std::optional<Entry> receiveLocal(const QString& id, const QString& text);
    // Records the rows that are new or changed since the last update, in row order.
    QList<Entry> update(const QList<MokuNotificationRow>& rows, const QDateTime& now);

private:
    bool contains(const QString& id) const;
    void append(QList<Entry> entries);
    void save();

    const core::Clock& clock_;
    core::PreservingJsonFile file_;
    Snapshot snapshot_;
    // The ids of snapshot_.entries: the monitor offers every inbox entry twice a second.
    QSet<QString> ids_;
    bool saveFailed_ = false;
};

}  // namespace tavlo::notifications
