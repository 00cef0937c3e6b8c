#include "activity/ActivityModel.h"

namespace tavlo::activity {

std::string_view rawValue(AIActivityState state) {
    switch (state) {
        case AIActivityState::working:
            return "working";
        case AIActivityState::checking:
            return "checking";
        case AIActivityState::attention:
            return "attention";
        case AIActivityState::ready:
            return "ready";
        case AIActivityState::interrupted:
            return "interrupted";
    }
    return {};
}

std::optional<AIActivityState> activityStateFromRawValue(std::string_view text) {
    for (AIActivityState state : allAIActivityStates) {
        if (rawValue(state) == text) return state;
    }
    return std::nullopt;
}

AIActivityRecord::AIActivityRecord(std::string sessionID, std::string projectPath, AIActivityState state,
                                   std::optional<ActivityTime> startedAt, ActivityTime updatedAt, bool unread,
                                   std::optional<std::string> turnID,
                                   std::optional<std::vector<std::string>> pendingApprovals,
                                   std::optional<bool> approvalConfirmed)
    : projectPath(std::move(projectPath)),
      state(state),
      startedAt(startedAt),
      updatedAt(updatedAt),
      unread(unread),
      turnID(std::move(turnID)),
      pendingApprovals(std::move(pendingApprovals)),
      approvalConfirmed(approvalConfirmed),
      sessionID_(std::move(sessionID)) {}

}  // namespace tavlo::activity
