#pragma once

#include <array>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::activity {

using ActivityTime = std::chrono::system_clock::time_point;

// What a coding-agent session is doing. The raw values are the file's spelling.
enum class AIActivityState { working, checking, attention, ready, interrupted };

inline constexpr std::array<AIActivityState, 5> allAIActivityStates = {
    AIActivityState::working, AIActivityState::checking, AIActivityState::attention, AIActivityState::ready,
    AIActivityState::interrupted};

std::string_view rawValue(AIActivityState state);
// Exact, case-sensitive match of a raw value.
std::optional<AIActivityState> activityStateFromRawValue(std::string_view text);

// One session in the activity file. Its identifier is fixed at construction;
// everything else may change.
class AIActivityRecord {
public:
    AIActivityRecord(std::string sessionID, std::string projectPath, AIActivityState state,
                     std::optional<ActivityTime> startedAt, ActivityTime updatedAt, bool unread,
                     std::optional<std::string> turnID = std::nullopt,
                     std::optional<std::vector<std::string>> pendingApprovals = std::nullopt,
                     std::optional<bool> approvalConfirmed = std::nullopt);

    const std::string& sessionID() const { return sessionID_; }

    std::string projectPath;
    AIActivityState state;
    std::optional<ActivityTime> startedAt;
    ActivityTime updatedAt;
    bool unread;
    std::optional<std::string> turnID;
    std::optional<std::vector<std::string>> pendingApprovals;
    std::optional<bool> approvalConfirmed;

    bool operator==(const AIActivityRecord&) const = default;

private:
    std::string sessionID_;
};

// The whole activity file: records keyed by session identifier.
struct AIActivityEnvelope {
    std::map<std::string, AIActivityRecord> records;

    bool operator==(const AIActivityEnvelope&) const = default;
};

}  // namespace tavlo::activity
