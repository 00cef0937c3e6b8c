#include "notifications/MokuNotificationJournal.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QThreadPool>

#include "core/Dates.h"
#include "core/Logging.h"
#include "core/StrictJson.h"
#include "core/Uuid.h"

namespace tavlo::notifications {
namespace {

QJsonObject encode(const MokuNotificationJournal::Snapshot& snapshot) {
    QJsonArray entries;
    for (const auto& entry : snapshot.entries)
        entries.append(QJsonObject{{QStringLiteral("id"), entry.id},
                                   {QStringLiteral("text"), entry.text},
                                   {QStringLiteral("date"), core::secondsSinceReferenceDate(entry.date)}});
    QJsonObject previous;
    for (auto it = snapshot.previous.cbegin(); it != snapshot.previous.cend(); ++it)
        previous.insert(
            it.key(), QJsonObject{{QStringLiteral("count"), it->count}, {QStringLiteral("signature"), it->signature}});
    return {{QStringLiteral("entries"), entries}, {QStringLiteral("previous"), previous}};
}

MokuNotificationJournal::Snapshot decode(const QJsonObject& object) {
    const core::JsonObjectReader reader(object);
    MokuNotificationJournal::Snapshot snapshot;
    const QJsonArray entries = reader.array(QStringLiteral("entries"));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString path = QStringLiteral("entries[%1]").arg(i);
        if (!entries[i].isObject()) throw core::JsonDecodeError(path + QStringLiteral(": expected object"));
        const core::JsonObjectReader entry(entries[i].toObject(), path);
        const QDateTime date = core::dateFromSecondsSinceReferenceDate(entry.number(QStringLiteral("date")));
        if (!date.isValid())
            throw core::JsonDecodeError(entry.pathOf(QStringLiteral("date")) + QStringLiteral(": not a date"));
        snapshot.entries.append({entry.string(QStringLiteral("id")), entry.string(QStringLiteral("text")), date});
    }
    const core::JsonObjectReader previous = reader.objectReader(QStringLiteral("previous"));
    const QJsonObject states = reader.object(QStringLiteral("previous"));
    for (auto it = states.begin(); it != states.end(); ++it) {
        const core::JsonObjectReader state = previous.objectReader(it.key());
        const qint64 count = state.int64(QStringLiteral("count"));
        if (count < std::numeric_limits<int>::min() || count > std::numeric_limits<int>::max())
            throw core::JsonDecodeError(state.pathOf(QStringLiteral("count")) + QStringLiteral(": out of range"));
        snapshot.previous.insert(it.key(), {int(count), state.string(QStringLiteral("signature"))});
    }
    return snapshot;
}

QString contentId(const LocalNotificationEntry::Key& key) {
    return QStringLiteral("content:") + key.source + QLatin1Char(':') + key.account + QLatin1Char(':') + key.event;
}

QString contentText(const LocalNotificationEntry& entry) {
    QStringList lines{entry.isTest ? entry.sourceName + QStringLiteral(" · Test") : entry.sourceName};
    if (entry.sender) lines << *entry.sender;
    lines << entry.title;
    if (entry.body) lines << *entry.body;
    return lines.join(QLatin1Char('\n'));
}

bool isNew(const MokuNotificationRow& row, const std::optional<MokuNotificationJournal::State>& prior) {
    if (!prior) return true;
    if (row.isAppBadge()) {
        if (row.count != prior->count) return row.count > prior->count;
    }
    return row.signature != prior->signature;
}

}  // namespace

QString MokuNotificationJournal::fileName(const QString& account) {
    const QByteArray digest = QCryptographicHash::hash(account.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("notifications-") + QString::fromLatin1(digest.toHex()) + QStringLiteral(".json");
}

struct MokuNotificationJournal::Writer {
    explicit Writer(const QString& path) : file(path, core::FilePrivacy::Private) {}

    // `movedAside` tells where a damaged file went, when this write moved it.
    bool write(const Snapshot& snapshot, std::optional<QString>& movedAside) {
        if (file.isPreserving()) {
            // The damaged history stays readable by hand; the journal starts a new file.
            const QString copy = core::unusedBackupPath(file.path() + QStringLiteral(".damaged"));
            const core::FileResult moved = file.moveDamagedAside(copy);
            if (!moved) {
                qCWarning(lcApp) << "Notification history: damaged file not moved aside:" << moved.error;
                return false;
            }
            movedAside = copy;
        }
        const core::FileResult written = file.write(QJsonDocument(encode(snapshot)), QJsonDocument::Compact);
        if (!written) qCWarning(lcApp) << "Notification history not saved:" << written.error;
        return bool(written);
    }

    core::PreservingJsonFile file;
    QThreadPool thread;
};

MokuNotificationJournal::MokuNotificationJournal(const QString& account, const QString& directory,
                                                 const core::Clock& clock, core::Scheduler& scheduler)
    : clock_(clock),
      scheduler_(scheduler),
      path_(QDir(directory).filePath(fileName(account))),
      writer_(std::make_unique<Writer>(path_)) {
    writer_->thread.setMaxThreadCount(1);
    const core::JsonFileRead read = writer_->file.load();
    if (read.state == core::JsonFileRead::State::Loaded) {
        try {
            setSnapshot(decode(core::requireObject(read.document)));
        } catch (const core::JsonDecodeError& error) {
            writer_->file.markDamaged(error.message());
        }
    }
    // Until the first save moves it aside, the earlier history lies where it was.
    if (writer_->file.isPreserving()) unreadableHistory_ = path_;
}

MokuNotificationJournal::~MokuNotificationJournal() {
    // Whoever listens is going with the journal; what it recorded is not.
    blockSignals(true);
    flush();
}

void MokuNotificationJournal::setSnapshot(Snapshot snapshot) {
    snapshot_ = std::move(snapshot);
    ids_.clear();
    for (const Entry& entry : std::as_const(snapshot_.entries)) ids_.insert(entry.id);
}

bool MokuNotificationJournal::contains(const QString& id) const {
    return ids_.contains(id);
}

void MokuNotificationJournal::append(QList<Entry> entries) {
    for (const Entry& entry : entries) ids_.insert(entry.id);
    snapshot_.entries += std::move(entries);
    const qsizetype excess = snapshot_.entries.size() - kMaxEntries;
    if (excess <= 0) return;
    for (qsizetype i = 0; i < excess; ++i) ids_.remove(snapshot_.entries[i].id);
    snapshot_.entries.remove(0, excess);
}

std::optional<MokuNotificationJournal::Entry> MokuNotificationJournal::receive(const LocalNotificationEntry& entry) {
    Entry recorded{contentId(entry.id), contentText(entry), entry.receivedAt};
    if (contains(recorded.id)) {
        const auto earlier = std::find_if(snapshot_.entries.begin(), snapshot_.entries.end(),
                                          [&](const Entry& held) { return held.id == recorded.id; });
        if (earlier->text == recorded.text) return std::nullopt;
        snapshot_.entries.erase(earlier);
    }
    append({recorded});
    scheduleSave();
    return recorded;
}

std::optional<MokuNotificationJournal::Entry> MokuNotificationJournal::receiveLocal(const QString& id,
                                                                                    const QString& text) {
    if (contains(id)) return std::nullopt;
    Entry recorded{id, text, clock_.now()};
    append({recorded});
    scheduleSave();
    return recorded;
}

QList<MokuNotificationJournal::Entry> MokuNotificationJournal::update(const QList<MokuNotificationRow>& rows,
                                                                      const QDateTime& now) {
    QHash<QString, State> next;
    QList<Entry> added;
    for (const MokuNotificationRow& row : rows) {
        next.insert(row.id, {row.count, row.signature});
        const auto prior = snapshot_.previous.constFind(row.id);
        if (isNew(row, prior == snapshot_.previous.constEnd() ? std::nullopt : std::optional<State>(*prior)))
            added.append(
                {QStringLiteral("notice:") + core::newUuidText(), row.title + QStringLiteral(" — ") + row.detail, now});
    }
    if (next == snapshot_.previous && !saveFailed_) return {};
    snapshot_.previous = std::move(next);
    append(added);
    scheduleSave();
    return added;
}

void MokuNotificationJournal::scheduleSave() {
    unwritten_ = true;
    if (saveScheduled_) return;
    saveScheduled_ = true;
    scheduler_.nextTurn(this, [this] {
        saveScheduled_ = false;
        startSave();
    });
}

void MokuNotificationJournal::startSave() {
    // A write in progress starts the next one when it ends, with everything recorded meanwhile.
    if (!unwritten_ || writing_) return;
    unwritten_ = false;
    writing_ = true;
    QPointer<MokuNotificationJournal> self(this);
    // The journal waits for its writes before it goes, so the writer outlives every job.
    writer_->thread.start([self, writer = writer_.get(), snapshot = snapshot_] {
        std::optional<QString> movedAside;
        const bool ok = writer->write(snapshot, movedAside);
        QMetaObject::invokeMethod(
            self, [self, ok, movedAside] { self->finishSave(ok, movedAside); }, Qt::QueuedConnection);
    });
}

void MokuNotificationJournal::finishSave(bool ok, const std::optional<QString>& movedAside) {
    writing_ = false;
    saveFailed_ = !ok;
    if (movedAside) unreadableHistory_ = movedAside;
    emit saved();
    startSave();
}

void MokuNotificationJournal::flush() {
    startSave();
    while (writing_) {
        writer_->thread.waitForDone();
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
}

}  // namespace tavlo::notifications
