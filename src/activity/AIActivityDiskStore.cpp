#include "activity/AIActivityDiskStore.h"

#include <stdexcept>
#include <system_error>

#include "activity/ActivityCoding.h"
#include "activity/ActivityFileLock.h"
#include "base/DataDirectory.h"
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

// The records the update starts from, read under the lock. A file that is
// there but cannot be read is left alone and the update fails; one that does
// not decode is moved aside, so the write that follows never replaces it.
AIActivityEnvelope loadForUpdate(const std::filesystem::path& file, UpdateReport& report) {
    std::string text;
    try {
        text = base::readFile(file);
    } catch (const std::system_error& error) {
        if (error.code() == std::errc::no_such_file_or_directory) return {};
        throw;
    }
    AIActivityEnvelope envelope;
    try {
        envelope = decodeEnvelopeText(text);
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
    const auto directory = directoryURL();
    if (!directory) throw std::runtime_error("no data directory: HOME is unset and the user has no home folder");
    base::createPrivateFolders(*directory);
    const ActivityFileLock lock(*directory / lockFileName);
    const std::filesystem::path file = *directory / activityFileName;
    // Every writer holds the lock while its temporary exists, so any other one is stale.
    base::removeStaleTemporaries(file);
    UpdateReport report;
    // Only what this update touches anyway: the start of tavlo narrows the rest of the folder.
    if (!base::dataDirectoryIsNamed()) report.notPrivate = base::makePrivate(*directory, {lockFileName});
    AIActivityEnvelope envelope = loadForUpdate(file, report);
    mutate(envelope);
    prune(envelope, clock());
    // Not durable: waiting for the disk made an agent's wait on every event
    // about 40% longer, and ext4 already orders a replacing rename after the
    // data. Elsewhere a power cut may leave an empty file, which is then kept
    // aside as damaged.
    base::writeFileAtomically(file, encodeEnvelopeText(envelope), {base::kPrivateFileMode});
    return report;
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
