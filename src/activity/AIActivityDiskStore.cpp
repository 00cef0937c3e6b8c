#include "activity/AIActivityDiskStore.h"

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

// Replaces the file with the written entries and the records of `session` in
// their places: an entry of the same session or of the edited one gives way to
// them, and an entry updated before `cutoff` is dropped.
void writeMerged(const std::vector<WrittenEntry>& entries, const std::string& sessionID,
                 const AIActivityEnvelope& session, ActivityTime cutoff, const Replace& replace) {
    EnvelopePieces writer;
    auto next = session.records.begin();
    const auto end = session.records.end();
    for (const WrittenEntry& entry : entries) {
        for (; next != end && next->first < entry.sessionID; ++next) writer.appendRecord(next->first, next->second);
        if (next != end && next->first == entry.sessionID) {
            writer.appendRecord(next->first, next->second);
            ++next;
        } else if (entry.sessionID != sessionID && entry.updatedAt >= cutoff) {
            writer.appendWrittenEntry(entry.text);
        }
    }
    for (; next != end; ++next) writer.appendRecord(next->first, next->second);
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
        mutate(envelope);
        prune(envelope, clock());
        replaceWith(encodeEnvelopeText(envelope), replace);
    });
}

UpdateReport updateSession(const std::string& sessionID, const Mutation& mutate, const Clock& clock) {
    return rewriteUnderLock([&](const std::optional<std::string_view>& text, const std::filesystem::path& file,
                                UpdateReport& report, const Replace& replace) {
        const auto entries = text ? writtenEntries(*text) : std::vector<WrittenEntry>{};
        if (!entries) {
            AIActivityEnvelope envelope = decodeForUpdate(text, file, report);
            AIActivityEnvelope session;
            if (auto found = envelope.records.extract(sessionID)) session.records.insert(std::move(found));
            mutate(session);
            for (auto& [id, record] : session.records) envelope.records.insert_or_assign(id, std::move(record));
            prune(envelope, clock());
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
