#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

#include "core/Clock.h"
#include "core/JsonFile.h"
#include "notifications/LocalNotificationEntry.h"
#include "notifications/MokuNotificationRow.h"

namespace tavlo::notifications {

// One account's history of notifications on this computer: the newest 200
// items in a private file named after the account, plus the last state of
// every row, so that a notice is recorded once when it shows up or changes.
// Changes are kept in memory at once and written together a turn later, on
// a thread of the journal's own, one write at a time; `saved` tells when a
// write ended. Main thread only.
class MokuNotificationJournal : public QObject {
    Q_OBJECT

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
    MokuNotificationJournal(const QString& account, const QString& directory, const core::Clock& clock,
                            core::Scheduler& scheduler);
    // Writes what is still unwritten and waits for it.
    ~MokuNotificationJournal() override;

    // "notifications-<lowercase hex SHA-256 of the account key>.json"
    static QString fileName(const QString& account);

    const QString& path() const { return path_; }
    const Snapshot& snapshot() const { return snapshot_; }
    void setSnapshot(Snapshot snapshot);
    // The last write failed; false until one ended.
    bool saveFailed() const { return saveFailed_; }
    // Where the earlier history that could not be read lies: its own path
    // until the first save moves it aside, then the kept copy; nullopt when
    // the history was read (or there was none).
    const std::optional<QString>& unreadableHistory() const { return unreadableHistory_; }
    // Starts the write that is due now and waits until every write ended.
    void flush();

    // Records a captured notification once. The same notification with other
    // texts (an update that replaces it) takes the place of the recorded one,
    // dated anew; nothing when it is already there as it is.
    std::optional<Entry> receive(const LocalNotificationEntry& entry);
    // Records a local message once per id, dated now.
    std::optional<Entry> receiveLocal(const QString& id, const QString& text);
    // Records the rows that are new or changed since the last update, in row order.
    QList<Entry> update(const QList<MokuNotificationRow>& rows, const QDateTime& now);

signals:
    // A write ended; saveFailed() and unreadableHistory() tell how.
    void saved();

private:
    struct Writer;

    bool contains(const QString& id) const;
    void append(QList<Entry> entries);
    // Asks for a write on the next turn, so that one batch of changes is written once.
    void scheduleSave();
    void startSave();
    void finishSave(bool ok, const std::optional<QString>& movedAside);

    const core::Clock& clock_;
    core::Scheduler& scheduler_;
    QString path_;
    // Used by the writing thread only, once opened.
    std::unique_ptr<Writer> writer_;
    Snapshot snapshot_;
    // The ids of snapshot_.entries.
    QSet<QString> ids_;
    bool saveFailed_ = false;
    std::optional<QString> unreadableHistory_;
    bool saveScheduled_ = false;
    bool unwritten_ = false;
    bool writing_ = false;
    core::TimerHandle nextTurn_;
};

}  // namespace tavlo::notifications
