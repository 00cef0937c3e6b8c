#include "activity/AIActivityDiskStore.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <system_error>

#include "activity/ActivityCoding.h"
#include "activity/ActivityFileLock.h"
#include "activity/EnvelopePieces.h"
#include "activity/WrittenEntries.h"
#include "base/DataDirectory.h"
#include "base/FileBytes.h"
#include "base/PosixFile.h"

namespace tavlo::activity::AIActivityDiskStore {
namespace {

AIActivityEnvelope loadFrom(const std::filesystem::path& directory) {
    AIActivityEnvelope envelope;
    try {
        envelope = decodeEnvelopeText(base::readFile(directory / activityFileName));
    } catch (const std::exception&) {
        // Missing, unreadable and undecodable files all mean "no records yet".
    }
    normalise(envelope);
    return envelope;
}

// The file's text, read under the lock; nullopt when there is no file yet. A
// file that is there but cannot be read fails the update and is left alone.
// Mapped when large: the update copies most of it into the new file from there.
std::optional<base::FileBytes> readForUpdate(const std::filesystem::path& file) {
    try {
        return base::FileBytes(file);
    } catch (const std::system_error& error) {
        if (error.code() == std::errc::no_such_file_or_directory) return std::nullopt;
        throw;
    }
}

// The records the update starts from. A file that does not decode is moved
// aside, so the write that follows never replaces it.
AIActivityEnvelope decodeForUpdate(const std::optional<std::string_view>& text, const std::filesystem::path& file,
                                   UpdateReport& report) {
    if (!text) return {};
    AIActivityEnvelope envelope;
    try {
        envelope = decodeEnvelopeText(*text);
    } catch (const DecodingError& error) {
        std::filesystem::path backup = file;
        backup += ".damaged";
        backup = base::unusedBackupPath(backup);
        base::moveAside(file, backup);
        report.damagedFileKeptAt = std::move(backup);
        report.damage = error.what();
        return {};
    }
    normalise(envelope);
    return envelope;
}

// The bytes that replace the activity file, in pieces.
using Replace = std::function<void(std::span<const std::string_view>)>;

// One read-modify-write under the exclusive lock: `rewrite` gets the file's
// text and hands the bytes that replace it to its last argument, once.
template <typename Rewrite>
UpdateReport rewriteUnderLock(Rewrite&& rewrite) {
    const auto directory = directoryURL();
    if (!directory) throw std::runtime_error("no data directory: HOME is unset and the user has no home folder");
    const mode_t folderMode = base::createPrivateFolders(*directory);
    const ActivityFileLock lock(*directory / lockFileName);
    const std::filesystem::path file = *directory / activityFileName;
    // Every writer holds the lock while its temporary exists, so any other one is stale.
    base::removeStaleTemporaries(file);
    UpdateReport report;
    // Only what this update touches anyway: the start of tavlo narrows the rest of the folder. Both are nearly
    // always private already, which the modes seen on the way tell without another look.
    if (!base::dataDirectoryIsNamed() && ((folderMode & 077) != 0 || lock.openToOthers()))
        report.notPrivate = base::makePrivate(*directory, {lockFileName});
    // Not durable: waiting for the disk made an agent's wait on every event
    // about 40% longer, and ext4 already orders a replacing rename after the
    // data. Elsewhere a power cut may leave an empty file, which is then kept
    // aside as damaged.
    const std::optional<base::FileBytes> current = readForUpdate(file);
    rewrite(current ? std::optional(current->bytes()) : std::nullopt, file, report,
            [&](std::span<const std::string_view> pieces) {
                base::writeFileAtomically(file, pieces, {base::kPrivateFileMode});
            });
    return report;
}

std::size_t writtenSize(const std::string& sessionID, const AIActivityRecord& record) {
    std::string entry;
    appendEncodedEntry(entry, sessionID, record);
    return entry.size();
}

// A record this update writes itself must fit the bound of a record.
std::size_t checkedEntrySize(std::size_t size) {
    if (size > maxEntryBytes) throw std::length_error("kayıt dosyada 16 KiB sınırını aşardı; yazılmadı");
    return size;
}

std::size_t checkedSize(const AIActivityEnvelope& written) {
    std::size_t total = 0;
    for (const auto& [sessionID, record] : written.records) total += checkedEntrySize(writtenSize(sessionID, record));
    return total;
}

void dropOversized(AIActivityEnvelope& envelope) {
    std::erase_if(envelope.records,
                  [](const auto& entry) { return writtenSize(entry.first, entry.second) > maxEntryBytes; });
}

// An entry's update time and its size in the file.
struct EntryWeight {
    ActivityTime updatedAt;
    std::size_t bytes;
};

// Which of the entries, in the order offered, fit `room` together when the most recently updated go first (of those
// updated at one time, the first offered); nothing when all fit.
std::optional<std::vector<bool>> latestWithin(const std::vector<EntryWeight>& entries, std::size_t room) {
    std::size_t total = 0;
    for (const EntryWeight& entry : entries) total += entry.bytes;
    if (total <= room) return std::nullopt;
    std::vector<std::size_t> latestFirst(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index) latestFirst[index] = index;
    std::stable_sort(latestFirst.begin(), latestFirst.end(),
                     [&](std::size_t a, std::size_t b) { return entries[a].updatedAt > entries[b].updatedAt; });
    std::vector<bool> admitted(entries.size(), false);
    std::size_t taken = 0;
    for (const std::size_t index : latestFirst) {
        if (entries[index].bytes > room - taken) break;
        taken += entries[index].bytes;
        admitted[index] = true;
    }
    return admitted;
}

// Keeps the most recently updated records that fit maxRecordsBytes beside those of `kept`, which stay.
void keepLatest(AIActivityEnvelope& envelope, const AIActivityEnvelope& kept) {
    std::vector<EntryWeight> weights;
    for (const auto& [sessionID, record] : envelope.records) {
        if (!kept.records.contains(sessionID)) weights.push_back({record.updatedAt, writtenSize(sessionID, record)});
    }
    const auto admitted = latestWithin(weights, maxRecordsBytes - std::min(maxRecordsBytes, checkedSize(kept)));
    if (!admitted) return;
    std::size_t next = 0;
    std::erase_if(envelope.records,
                  [&](const auto& entry) { return !kept.records.contains(entry.first) && !(*admitted)[next++]; });
}

// Replaces the file with the written entries and the records of `session` in
// their places: an entry of the same session or of the edited one gives way to
// them, and an entry updated before `cutoff`, one larger than the bound or one
// beyond the number kept is dropped.
void writeMerged(const std::vector<WrittenEntry>& entries, const std::string& sessionID,
                 const AIActivityEnvelope& session, ActivityTime cutoff, const Replace& replace) {
    // In the map's order, for looking up without making a string of each entry's key.
    std::vector<std::string_view> replaced;
    for (const auto& [id, record] : session.records) replaced.push_back(id);
    const auto copied = [&](const WrittenEntry& entry) {
        return entry.sessionID != sessionID && !std::binary_search(replaced.begin(), replaced.end(), entry.sessionID) &&
               entry.updatedAt >= cutoff && entry.text.size() <= maxEntryBytes;
    };
    // The bound less what the session's records may take; nearly always every entry fits, told by a sum alone.
    const std::size_t room = maxRecordsBytes - std::min(maxRecordsBytes, session.records.size() * maxEntryBytes);
    std::size_t total = 0;
    for (const WrittenEntry& entry : entries) {
        if (copied(entry)) total += entry.text.size();
    }
    std::optional<std::vector<bool>> admitted;
    if (total > room) {
        std::vector<EntryWeight> weights;
        for (const WrittenEntry& entry : entries) {
            if (copied(entry)) weights.push_back({entry.updatedAt, entry.text.size()});
        }
        admitted = latestWithin(weights, room);
    }
    std::size_t nextCopied = 0;
    const auto kept = [&](const WrittenEntry& entry) {
        return copied(entry) && (!admitted || (*admitted)[nextCopied++]);
    };
    const auto append = [](EnvelopePieces& writer, const std::string& id, const AIActivityRecord& record) {
        checkedEntrySize(writer.appendRecord(id, record));
    };
    EnvelopePieces writer;
    auto next = session.records.begin();
    const auto end = session.records.end();
    for (const WrittenEntry& entry : entries) {
        for (; next != end && next->first < entry.sessionID; ++next) append(writer, next->first, next->second);
        if (next != end && next->first == entry.sessionID) {
            append(writer, next->first, next->second);
            ++next;
        } else if (kept(entry)) {
            writer.appendWrittenEntry(entry.text);
        }
    }
    for (; next != end; ++next) append(writer, next->first, next->second);
    replace(writer.finish());
}

void replaceWith(const std::string& text, const Replace& replace) {
    const std::string_view whole = text;
    replace(std::span<const std::string_view>(&whole, 1));
}

}  // namespace

std::optional<std::filesystem::path> directoryURL() {
    return base::dataDirectory();
}

AIActivityEnvelope load() {
    const auto directory = directoryURL();
    if (!directory) return {};
    return loadFrom(*directory);
}

UpdateReport update(const Mutation& mutate, const Clock& clock) {
    return rewriteUnderLock([&](const std::optional<std::string_view>& text, const std::filesystem::path& file,
                                UpdateReport& report, const Replace& replace) {
        AIActivityEnvelope envelope = decodeForUpdate(text, file, report);
        dropOversized(envelope);
        mutate(envelope);
        checkedSize(envelope);
        prune(envelope, clock());
        keepLatest(envelope, {});
        replaceWith(encodeEnvelopeText(envelope), replace);
    });
}

UpdateReport updateSession(const std::string& sessionID, const Mutation& mutate, const Clock& clock) {
    return rewriteUnderLock([&](const std::optional<std::string_view>& text, const std::filesystem::path& file,
                                UpdateReport& report, const Replace& replace) {
        const auto entries = text ? writtenEntries(*text) : std::vector<WrittenEntry>{};
        if (!entries) {
            AIActivityEnvelope envelope = decodeForUpdate(text, file, report);
            dropOversized(envelope);
            AIActivityEnvelope session;
            if (auto found = envelope.records.extract(sessionID)) session.records.insert(std::move(found));
            mutate(session);
            checkedSize(session);
            for (const auto& [id, record] : session.records) envelope.records.insert_or_assign(id, record);
            prune(envelope, clock());
            keepLatest(envelope, session);
            return replaceWith(encodeEnvelopeText(envelope), replace);
        }
        AIActivityEnvelope session;
        for (const WrittenEntry& entry : *entries) {
            if (entry.sessionID == sessionID) session.records.insert_or_assign(sessionID, writtenRecord(entry));
        }
        mutate(session);
        const ActivityTime now = clock();
        prune(session, now);
        writeMerged(*entries, sessionID, session, now - retention, replace);
    });
}

void normalise(AIActivityEnvelope& envelope) {
    for (auto& [sessionID, record] : envelope.records) {
        if (record.state == AIActivityState::attention && record.approvalConfirmed != true) {
            record.state = AIActivityState::checking;
            record.unread = false;
            record.pendingApprovals.emplace();
        }
    }
}

void prune(AIActivityEnvelope& envelope, ActivityTime now) {
    const ActivityTime cutoff = now - retention;
    std::erase_if(envelope.records, [cutoff](const auto& entry) { return entry.second.updatedAt < cutoff; });
}

}  // namespace tavlo::activity::AIActivityDiskStore
