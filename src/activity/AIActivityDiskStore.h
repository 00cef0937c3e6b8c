#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "activity/ActivityModel.h"

namespace tavlo::activity {

// The activity file shared by every tavlo-hook process. Stateless: each call
// resolves the data directory again.
namespace AIActivityDiskStore {

inline constexpr std::string_view activityFileName = "ai-activity.json";
inline constexpr std::string_view lockFileName = "ai-activity.lock";
// Records not updated for this long disappear at the next update.
inline constexpr std::chrono::seconds retention{604800};
// What one record may take in the file as written, and what its records may take together, the most recently
// updated kept first: with the retention they bound the file, which every event reads and rewrites whole. A record
// written larger (by an earlier version) disappears at the next update; an update that would write one fails.
inline constexpr std::size_t maxEntryBytes = 16 * 1024;
inline constexpr std::size_t maxRecordsBytes = 8 * 1024 * 1024;

using Mutation = std::function<void(AIActivityEnvelope&)>;
using Clock = std::function<ActivityTime()>;

// The system's data directory (see base::dataDirectory); never created here.
// nullopt when no home folder can be found.
std::optional<std::filesystem::path> directoryURL();

// The records in the activity file, normalised; no records when the file is
// missing, unreadable or cannot be decoded. Takes no lock and writes nothing.
AIActivityEnvelope load();

// What an update did besides recording.
struct UpdateReport {
    // Where the activity file went when it could not be decoded, and why.
    std::optional<std::filesystem::path> damagedFileKeptAt;
    std::string damage;
    // What of the data folder and the lock stays open to others, with the reason.
    std::vector<std::string> notPrivate;
};

// One read-modify-write of the activity file under the exclusive lock: load,
// mutate, drop records older than `retention` before clock() and those beyond
// the bounds above, write atomically.
// The file is rewritten even when nothing changed. A file that does not decode
// is first moved aside to "ai-activity.json.damaged" (or ".damaged.N"), and the
// update starts from no records; the data folder, unless the user named it,
// and the lock are made private (an earlier version left them open); temporaries that killed writers left behind
// are removed. Throws the file system's errors, also when the file is there but
// cannot be read; the previous file then stays whole.
UpdateReport update(const Mutation& mutate, const Clock& clock = std::chrono::system_clock::now);

// update() for a change to one session's record: `mutate` gets an envelope
// holding only that record (none when there is none yet) and the file keeps
// what `mutate` leaves there. The other records are copied as they were
// written, checked but not decoded, less those older than `retention`, so an
// event costs about the same however many sessions the file holds; a file in
// another layout than encodeEnvelopeText's is decoded and rewritten whole.
UpdateReport updateSession(const std::string& sessionID, const Mutation& mutate,
                           const Clock& clock = std::chrono::system_clock::now);

// An `attention` record whose approval is not confirmed reads as `checking`,
// read, with no pending approvals.
void normalise(AIActivityEnvelope& envelope);

// Keeps the records updated at or after now - retention.
void prune(AIActivityEnvelope& envelope, ActivityTime now);

}  // namespace AIActivityDiskStore

}  // namespace tavlo::activity
