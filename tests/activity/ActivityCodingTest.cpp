#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ActivityFiles.h"
#include "activity/ActivityCoding.h"
#include "activity/ActivityDate.h"
#include "activity/JsonText.h"

using namespace tavlo::activity;
using namespace std::chrono_literals;

namespace {

ActivityTime at(const char* text) {
    return *parseActivityDate(text);
}

std::string envelopeWith(const std::string& recordMembers) {
    return R"({"records": {"s": {)" + recordMembers + "}}}";
}

const std::string kRequired =
    R"("sessionID": "s", "projectPath": "/p", "state": "working", "updatedAt": "2024-05-01T12:00:00Z", "unread": false)";

// The keys of every object in the order the text lists them, checked to be sorted.
void expectSortedKeys(const nlohmann::ordered_json& value) {
    if (value.is_object()) {
        std::string previous;
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) {
                EXPECT_LT(previous, key);
            }
            previous = key;
            first = false;
            expectSortedKeys(member);
        }
    } else if (value.is_array()) {
        for (const auto& element : value) expectSortedKeys(element);
    }
}

}  // namespace

TEST(ActivityState, RawValuesInDeclarationOrderAndExactMatchOnly) {
    std::vector<std::string_view> names;
    for (AIActivityState state : allAIActivityStates) {
        names.push_back(rawValue(state));
        EXPECT_EQ(activityStateFromRawValue(rawValue(state)), state);
    }
    EXPECT_EQ(names, (std::vector<std::string_view>{"working", "checking", "attention", "ready", "interrupted"}));
    EXPECT_FALSE(activityStateFromRawValue("Working"));
    EXPECT_FALSE(activityStateFromRawValue("busy"));
    EXPECT_FALSE(activityStateFromRawValue(""));
}

TEST(ActivityDate, WritesWholeSecondUtcAndReadsOnlyThatForm) {
    EXPECT_EQ(formatActivityDate(at("2024-05-01T12:00:00Z") + 999ms), "2024-05-01T12:00:00Z");
    EXPECT_EQ(formatActivityDate(at("1969-12-31T23:59:59Z") + 500ms), "1969-12-31T23:59:59Z");
    EXPECT_EQ(formatActivityDate(at("2024-02-29T23:59:59Z")), "2024-02-29T23:59:59Z");
    EXPECT_EQ(at("2024-05-01T12:00:00Z").time_since_epoch(), 1714564800s);
    for (const char* other :
         {"2024-05-01T12:00:00.5Z", "2024-05-01T12:00:00+00:00", "2024-05-01T12:00:00", "2024-05-01 12:00:00Z",
          "2024-05-01t12:00:00z", "2023-02-29T00:00:00Z", "2024-13-01T00:00:00Z", "2024-05-01T24:00:00Z",
          "2024-05-01T12:60:00Z", "2024-05-01T12:00:60Z", "+024-05-01T12:00:00Z", "9999-12-31T23:59:59Z", ""}) {
        EXPECT_FALSE(parseActivityDate(other)) << other;
    }
}

TEST(ActivityCoding, AnyDeviationMakesTheWholeEnvelopeUndecodable) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", "{\"records\": "},
        {"empty text", ""},
        {"top level is an array", "[]"},
        {"records missing", "{}"},
        {"records null", R"({"records": null})"},
        {"records not an object", R"({"records": []})"},
        {"record not an object", R"({"records": {"s": "working"}})"},
        {"unknown state",
         envelopeWith(
             R"("sessionID": "s", "projectPath": "/p", "state": "busy", "updatedAt": "2024-05-01T12:00:00Z", "unread": false)")},
        {"state in another case",
         envelopeWith(
             R"("sessionID": "s", "projectPath": "/p", "state": "Ready", "updatedAt": "2024-05-01T12:00:00Z", "unread": false)")},
        {"sessionID missing",
         envelopeWith(
             R"("projectPath": "/p", "state": "working", "updatedAt": "2024-05-01T12:00:00Z", "unread": false)")},
        {"projectPath missing",
         envelopeWith(R"("sessionID": "s", "state": "working", "updatedAt": "2024-05-01T12:00:00Z", "unread": false)")},
        {"state missing",
         envelopeWith(
             R"("sessionID": "s", "projectPath": "/p", "updatedAt": "2024-05-01T12:00:00Z", "unread": false)")},
        {"updatedAt missing",
         envelopeWith(R"("sessionID": "s", "projectPath": "/p", "state": "working", "unread": false)")},
        {"unread missing",
         envelopeWith(
             R"("sessionID": "s", "projectPath": "/p", "state": "working", "updatedAt": "2024-05-01T12:00:00Z")")},
        {"required null",
         envelopeWith(
             R"("sessionID": "s", "projectPath": null, "state": "working", "updatedAt": "2024-05-01T12:00:00Z", "unread": false)")},
        {"unread not a boolean",
         envelopeWith(
             R"("sessionID": "s", "projectPath": "/p", "state": "working", "updatedAt": "2024-05-01T12:00:00Z", "unread": 0)")},
        {"date with a fraction",
         envelopeWith(
             R"("sessionID": "s", "projectPath": "/p", "state": "working", "updatedAt": "2024-05-01T12:00:00.250Z", "unread": false)")},
        {"date in another zone", envelopeWith(kRequired + R"(, "startedAt": "2024-05-01T14:00:00+02:00")")},
        {"turnID not a string", envelopeWith(kRequired + R"(, "turnID": 7)")},
        {"pendingApprovals not an array", envelopeWith(kRequired + R"(, "pendingApprovals": "a")")},
        {"pendingApprovals holding a number", envelopeWith(kRequired + R"(, "pendingApprovals": ["a", 1])")},
        {"approvalConfirmed not a boolean", envelopeWith(kRequired + R"(, "approvalConfirmed": "true")")},
    };
    for (const auto& [description, text] : cases) {
        EXPECT_THROW(decodeEnvelopeText(text), DecodingError) << description;
    }
}

TEST(ActivityCoding, NullOptionalsReadAsAbsentAndUnknownKeysAreIgnored) {
    const AIActivityEnvelope plain = decodeEnvelopeText(envelopeWith(kRequired));
    const AIActivityEnvelope nulls = decodeEnvelopeText(envelopeWith(
        kRequired + R"(, "startedAt": null, "turnID": null, "pendingApprovals": null, "approvalConfirmed": null)"));
    const AIActivityEnvelope extras =
        decodeEnvelopeText(R"({"version": 3, "other": {"records": 1}, "records": {"s": {)" + kRequired +
                           R"(, "extra": [{"state": "nonsense"}], "note": null}}, "tail": [1, [2]]})");
    ASSERT_EQ(plain.records.size(), 1u);
    const AIActivityRecord& record = plain.records.at("s");
    EXPECT_EQ(record,
              AIActivityRecord("s", "/p", AIActivityState::working, std::nullopt, at("2024-05-01T12:00:00Z"), false));
    EXPECT_FALSE(record.startedAt || record.turnID || record.pendingApprovals || record.approvalConfirmed);
    EXPECT_EQ(nulls, plain);
    EXPECT_EQ(extras, plain);
}

TEST(ActivityCoding, RoundTripsEveryFieldAndEscapesText) {
    AIActivityEnvelope envelope;
    const std::vector<AIActivityRecord> records = {
        {"s-1", "/home/dev/proj", AIActivityState::attention, at("2024-05-01T11:00:00Z"), at("2024-05-01T12:00:00Z"),
         true, "turn-1", std::vector<std::string>{"Bash", "Edit"}, true},
        {"s-2", "/tmp/ğüşİ ıç \"quoted\" back\\slash\ttab\nline\x01 🚀", AIActivityState::interrupted, std::nullopt,
         at("2024-05-02T00:00:00Z"), false, std::nullopt, std::vector<std::string>{}, false},
        {"", "", AIActivityState::ready, std::nullopt, at("2024-05-03T00:00:00Z"), true},
    };
    for (const auto& record : records) envelope.records.insert_or_assign(record.sessionID(), record);
    const std::string text = encodeEnvelopeText(envelope);
    EXPECT_EQ(decodeEnvelopeText(text), envelope);
    // An independent parser reads the escaped text back the same way.
    EXPECT_EQ(nlohmann::json::parse(text)["records"]["s-2"]["projectPath"], records[1].projectPath);
}

TEST(ActivityCoding, WritesSortedPrettyJsonWithoutNulls) {
    AIActivityEnvelope envelope;
    for (const char* id : {"zeta", "Alpha", "beta"}) {
        envelope.records.insert_or_assign(
            id, AIActivityRecord(id, "/p", AIActivityState::working, at("2024-05-01T11:00:00Z"),
                                 at("2024-05-01T12:00:00Z") + 400ms, false, "t", std::vector<std::string>{}));
    }
    const std::string text = encodeEnvelopeText(envelope);
    expectSortedKeys(nlohmann::ordered_json::parse(text));
    EXPECT_EQ(text.find("null"), std::string::npos);
    EXPECT_EQ(text.find("approvalConfirmed"), std::string::npos);
    EXPECT_NE(text.find("\"pendingApprovals\": []"), std::string::npos);
    EXPECT_NE(text.find("\"updatedAt\": \"2024-05-01T12:00:00Z\""), std::string::npos);
    EXPECT_NE(text.find("\n    \"beta\": {\n      \"pendingApprovals\""), std::string::npos) << text;

    EXPECT_EQ(encodeEnvelopeText(AIActivityEnvelope{}), "{\n  \"records\": {}\n}");
    EXPECT_EQ(nlohmann::json::parse(encodeEnvelopeText(AIActivityEnvelope{})),
              nlohmann::json::parse(R"({"records": {}})"));
}

TEST(ActivityCoding, TextThatIsNotUtf8CannotBeWritten) {
    AIActivityEnvelope envelope;
    for (const char* bad : {"\xff", "a\xc3", "\xed\xa0\x80", "\xc0\xaf"}) {
        envelope.records.clear();
        envelope.records.insert_or_assign(
            "s", AIActivityRecord("s", bad, AIActivityState::working, std::nullopt, at("2024-05-01T12:00:00Z"), false));
        EXPECT_THROW(encodeEnvelopeText(envelope), EncodingError) << bad;
    }
}
