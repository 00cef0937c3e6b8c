#include "hook/TavloHook.h"

#include <array>
#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "activity/AIActivityDiskStore.h"
#include "activity/JsonFields.h"

namespace TavloHook {
namespace {

using namespace tavlo::activity;

// The hook event as the agent sends it; other keys are ignored.
struct CodexHookInput {
    std::string sessionID;
    std::string projectPath;
    std::string eventName;
    std::optional<std::string> turnID;
};

struct EventEffect {
    std::string_view eventName;
    AIActivityState state;
    bool unread;
};

constexpr std::string_view kUserPromptSubmit = "UserPromptSubmit";
constexpr std::string_view kPermissionRequest = "PermissionRequest";
constexpr std::string_view kPostToolUse = "PostToolUse";

constexpr std::array<EventEffect, 5> kEventTable = {{
    {kUserPromptSubmit, AIActivityState::working, false},
    {kPermissionRequest, AIActivityState::checking, false},
    {kPostToolUse, AIActivityState::working, false},
    {"Stop", AIActivityState::ready, true},
    {"Interrupt", AIActivityState::interrupted, true},
}};

// The longest text a stored field takes: Linux gives no working folder a longer path, and agents name sessions and
// turns in a few dozen bytes. Without it one event's megabytes of "cwd" stay in the file, read and rewritten by
// every event for a week.
constexpr std::size_t kMaxFieldBytes = 4096;

void checkBound(const std::string& value, std::string_view key) {
    if (value.size() > kMaxFieldBytes)
        throw std::length_error("\"" + std::string(key) + "\" 4096 bayttan uzun; olay kaydedilmedi");
}

// What the record keeps of the event.
void checkBounds(const CodexHookInput& event) {
    checkBound(event.sessionID, "session_id");
    checkBound(event.projectPath, "cwd");
    if (event.turnID) checkBound(*event.turnID, "turn_id");
}

CodexHookInput decodeInput(std::string_view text) {
    static constexpr std::array<std::string_view, 4> kKeys = {"session_id", "cwd", "hook_event_name", "turn_id"};
    std::vector<JsonMember> members = topLevelMembers(text, kKeys, "the hook event");
    return {requiredString(std::move(members[0]), kKeys[0]), requiredString(std::move(members[1]), kKeys[1]),
            requiredString(std::move(members[2]), kKeys[2]), optionalString(std::move(members[3]), kKeys[3])};
}

const EventEffect* effectOf(std::string_view eventName) {
    for (const EventEffect& effect : kEventTable) {
        if (effect.eventName == eventName) return &effect;
    }
    return nullptr;
}

// Events of an older turn, and tool or permission events after the turn ended,
// must not bring a finished session back to life.
bool isOutdated(const CodexHookInput& event, const AIActivityRecord* existing) {
    if (!existing) return false;
    if (event.eventName != kUserPromptSubmit && existing->turnID && event.turnID &&
        *existing->turnID != *event.turnID) {
        return true;
    }
    const bool finished = existing->state == AIActivityState::ready || existing->state == AIActivityState::interrupted;
    return finished && (event.eventName == kPostToolUse || event.eventName == kPermissionRequest);
}

void record(AIActivityEnvelope& envelope, const CodexHookInput& event, const EventEffect& effect) {
    const auto found = envelope.records.find(event.sessionID);
    const AIActivityRecord* existing = found == envelope.records.end() ? nullptr : &found->second;
    const ActivityTime now = std::chrono::system_clock::now();
    if (isOutdated(event, existing)) return;

    ActivityTime startedAt = now;
    if (existing && event.eventName != kUserPromptSubmit) {
        startedAt = existing->startedAt.value_or(existing->updatedAt);
    }
    std::optional<std::string> turnID = event.turnID;
    if (!turnID && existing) turnID = existing->turnID;

    AIActivityRecord replacement(event.sessionID, event.projectPath, effect.state, startedAt, now, effect.unread,
                                 std::move(turnID), std::vector<std::string>{}, std::nullopt);
    envelope.records.insert_or_assign(event.sessionID, std::move(replacement));
}

}  // namespace

std::string failureMessage(std::string_view description) {
    return "Velnar AI durum olayı kaydedilemedi: " + std::string(description) + "\n";
}

std::string damagedFileMessage(const std::filesystem::path& keptAt, std::string_view damage) {
    return "Velnar AI durum dosyası çözülemedi ve " + keptAt.string() + " olarak saklandı: " + std::string(damage) +
           "\n";
}

std::string notPrivateMessage(std::string_view reason) {
    return "Velnar AI durum dosyaları yalnızca sana açık yapılamadı: " + std::string(reason) + "\n";
}

int main(std::string_view standardInput, std::string& standardError) {
    try {
        const CodexHookInput event = decodeInput(standardInput);
        const EventEffect* effect = effectOf(event.eventName);
        if (!effect) return 0;
        checkBounds(event);
        const AIActivityDiskStore::UpdateReport report = AIActivityDiskStore::updateSession(
            event.sessionID, [&](AIActivityEnvelope& envelope) { record(envelope, event, *effect); });
        if (report.damagedFileKeptAt) standardError = damagedFileMessage(*report.damagedFileKeptAt, report.damage);
        for (const std::string& reason : report.notPrivate) standardError += notPrivateMessage(reason);
        return 0;
    } catch (const std::exception& error) {
        standardError = failureMessage(error.what());
        return 1;
    }
}

}  // namespace TavloHook
