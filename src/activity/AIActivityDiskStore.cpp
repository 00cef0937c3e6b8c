#include "activity/AIActivityDiskStore.h"

#include <stdexcept>

#include "activity/ActivityCoding.h"
#include "activity/ActivityFileLock.h"
#include "activity/PosixFile.h"
#include "base/DataDirectory.h"

namespace tavlo::activity::AIActivityDiskStore {
namespace {

AIActivityEnvelope loadFrom(const std::filesystem::path& directory) {
    AIActivityEnvelope envelope;
    try {
        envelope = decodeEnvelopeText(readFile(directory / activityFileName));
    } catch (const std::exception&) {
        // Missing, unreadable and undecodable files all mean "no records yet";
        // the next update replaces them.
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

void update(const Mutation& mutate, const Clock& clock) {
    const auto directory = directoryURL();
    if (!directory) throw std::runtime_error("no data directory: HOME is unset and the user has no home folder");
    std::filesystem::create_directories(*directory);
    const ActivityFileLock lock(*directory / lockFileName);
    AIActivityEnvelope envelope = loadFrom(*directory);
    mutate(envelope);
    prune(envelope, clock());
    writeFileAtomically(*directory / activityFileName, encodeEnvelopeText(envelope));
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
