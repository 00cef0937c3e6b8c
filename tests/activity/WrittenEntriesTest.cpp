#include <gtest/gtest.h>

#include "activity/ActivityCoding.h"
#include "activity/ActivityDate.h"
#include "activity/EnvelopePieces.h"
#include "activity/WrittenEntries.h"

using namespace tavlo::activity;

namespace {

ActivityTime writtenAt(const char* text) {
    return *parseActivityDate(text);
}

AIActivityEnvelope envelopeOf(const std::vector<AIActivityRecord>& records) {
    AIActivityEnvelope envelope;
    for (const auto& record : records) envelope.records.insert_or_assign(record.sessionID(), record);
    return envelope;
}

// Every field in use, escapes, Turkish letters, an emoji and each kind of optional left out.
const std::vector<AIActivityRecord> kVariedRecords = {
    {"s-1", "/home/dev/proj", AIActivityState::attention, writtenAt("2024-05-01T11:00:00Z"),
     writtenAt("2024-05-01T12:00:00Z"), true, "turn-1", std::vector<std::string>{"Bash", "Edit \"x\""}, true},
    {"s-2", "/tmp/ğüşİ ıç \"quoted\" back\\slash\ttab\nline\x01\x1f\x7f 🚀", AIActivityState::interrupted, std::nullopt,
     writtenAt("2024-05-02T00:00:00Z"), false, std::nullopt, std::vector<std::string>{}, false},
    {"", "", AIActivityState::ready, std::nullopt, writtenAt("2024-05-03T00:00:00Z"), true},
    {"şık-oturum", "/p", AIActivityState::checking, writtenAt("2024-05-03T00:00:00Z"),
     writtenAt("2024-05-03T00:00:01Z"), false, "t"},
    {"w", "/w", AIActivityState::working, std::nullopt, writtenAt("2024-05-04T00:00:00Z"), false, std::nullopt,
     std::nullopt, false},
};

}  // namespace

TEST(WrittenEntries, FindsEachRecordOfTheEncodersTextAsItsOwnBytesAndReadsItAsTheDecoderDoes) {
    const AIActivityEnvelope envelope = envelopeOf(kVariedRecords);
    const std::string text = encodeEnvelopeText(envelope);
    const auto entries = writtenEntries(text);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), envelope.records.size());
    EnvelopeTextWriter rewritten;
    auto expected = envelope.records.begin();
    for (const WrittenEntry& entry : *entries) {
        EXPECT_EQ(entry.sessionID, expected->first);
        EXPECT_EQ(entry.updatedAt, expected->second.updatedAt);
        const AIActivityEnvelope alone = decodeEnvelopeText("{\"records\": {" + std::string(entry.text) + "}}");
        EXPECT_EQ(alone, envelopeOf({expected->second})) << entry.text;
        EXPECT_EQ(writtenRecord(entry), expected->second) << entry.text;
        rewritten.appendWrittenEntry(entry.text);
        ++expected;
    }
    EXPECT_EQ(std::move(rewritten).finish(), text);

    const auto none = writtenEntries(encodeEnvelopeText({}));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST(WrittenEntries, OnlyAnEntryAsTheEncoderWritesItReadsAsARecord) {
    const std::string text = encodeEnvelopeText(envelopeOf({kVariedRecords[0]}));
    const auto entries = writtenEntries(text);
    ASSERT_TRUE(entries);
    const WrittenEntry& entry = entries->front();
    EXPECT_EQ(writtenRecord(entry), kVariedRecords[0]);
    for (const std::string_view other : {entry.text.substr(0, entry.text.size() - 1), std::string_view("\"s\": {}")}) {
        const WrittenEntry changed{entry.sessionID, other, entry.updatedAt};
        EXPECT_THROW(writtenRecord(changed), DecodingError) << other;
    }
}

TEST(WrittenEntries, AnyOtherTextIsLeftToTheDecoder) {
    const AIActivityRecord plain("s", "/p", AIActivityState::working, std::nullopt, writtenAt("2024-05-01T12:00:00Z"),
                                 false);
    const std::string canonical = encodeEnvelopeText(envelopeOf({plain}));
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = canonical;
        const std::size_t place = text.find(from);
        EXPECT_NE(place, std::string::npos) << from;
        return text.replace(place, from.size(), to);
    };
    const auto withPath = [&](std::string_view path) { return replaced("\"/p\"", path); };
    ASSERT_TRUE(writtenEntries(canonical));
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"compact JSON", R"({"records":{"s":{"projectPath":"/p","sessionID":"s","state":"working",)"
                         R"("unread":false,"updatedAt":"2024-05-01T12:00:00Z"}}})"},
        {"an unknown member", replaced("\"unread\"", "\"other\": 1,\n      \"unread\"")},
        {"an optional given as null", replaced("\"state\"", "\"startedAt\": null,\n      \"state\"")},
        {"members out of order", replaced("\"projectPath\": \"/p\",\n      \"sessionID\": \"s\"",
                                          "\"sessionID\": \"s\",\n      \"projectPath\": \"/p\"")},
        {"a required member missing", replaced(",\n      \"unread\": false", "")},
        {"an unknown state", replaced("\"working\"", "\"busy\"")},
        {"a date with a fraction", replaced("12:00:00Z", "12:00:00.5Z")},
        {"an impossible date", replaced("2024-05-01", "2023-02-29")},
        {"a flag of another type", replaced("false", "0")},
        {"text after the document", canonical + "\n"},
        {"the document cut short", canonical.substr(0, canonical.size() - 1)},
        {"another top-level member", replaced("{\n  \"records\"", "{\n  \"other\": 1,\n  \"records\"")},
        {"a raw control character", withPath("\"/p\tq\"")},
        {"a control character escaped in another way", withPath(R"("/p\u0009q")")},
        {"a quote escaped as a code", withPath(R"("/p\u0022")")},
        {"uppercase hex", withPath(R"("/p\u001F")")},
        {"an unknown escape", withPath(R"("/p\q")")},
        {"an escaped slash", withPath(R"("\/p")")},
        {"bytes that are not UTF-8", withPath("\"/p\xff\"")},
        {"an overlong UTF-8 form", withPath("\"/p\xc0\xaf\"")},
        {"a surrogate in UTF-8", withPath("\"/p\xed\xa0\x80\"")},
        {"an unterminated string", withPath("\"/p")},
        {"a key with an escape", replaced("\"s\": {", "\"s\\t\": {")},
    };
    for (const auto& [description, text] : cases) {
        EXPECT_FALSE(writtenEntries(text)) << description << ":\n" << text;
    }

    const std::string two = encodeEnvelopeText(envelopeOf(
        {plain, AIActivityRecord("t", "/p", AIActivityState::working, std::nullopt, plain.updatedAt, false)}));
    std::string swapped = two;
    const std::size_t second = swapped.find("\n    \"t\": {");
    ASSERT_NE(second, std::string::npos);
    swapped.replace(second + 6, 1, "s");
    EXPECT_FALSE(writtenEntries(swapped)) << "the same key twice";
    swapped.replace(second + 6, 1, "a");
    EXPECT_FALSE(writtenEntries(swapped)) << "keys out of order";

    // normalise() turns an attention record that was not confirmed into checking.
    for (const std::optional<bool> confirmed : {std::optional<bool>(), std::optional<bool>(false)}) {
        const AIActivityRecord waiting("s", "/p", AIActivityState::attention, std::nullopt, plain.updatedAt, true, "t",
                                       std::vector<std::string>{"Bash"}, confirmed);
        EXPECT_FALSE(writtenEntries(encodeEnvelopeText(envelopeOf({waiting}))));
    }
}

TEST(EnvelopePieces, KeptEntriesAndNewRecordsMakeTheEncodersTextWithNeighboursInOnePiece) {
    const AIActivityEnvelope envelope = envelopeOf(kVariedRecords);
    const std::string text = encodeEnvelopeText(envelope);
    const auto entries = writtenEntries(text);
    ASSERT_TRUE(entries);
    const auto joined = [](const std::vector<std::string_view>& pieces) {
        std::string whole;
        for (const std::string_view piece : pieces) whole += piece;
        return whole;
    };

    // Every entry kept: the text as it was, in one piece with the opening, then the closing.
    EnvelopePieces kept;
    for (const WrittenEntry& entry : *entries) kept.appendWrittenEntry(entry.text);
    const std::vector<std::string_view>& all = kept.finish();
    EXPECT_EQ(joined(all), text);
    EXPECT_LE(all.size(), 3u);

    // The first entry dropped, the third written anew: the second now comes first.
    AIActivityEnvelope expected = envelope;
    auto first = expected.records.begin();
    const auto third = std::next(first, 2);
    AIActivityRecord changed = third->second;
    changed.unread = !changed.unread;
    third->second = changed;
    expected.records.erase(first);
    EnvelopePieces edited;
    for (std::size_t i = 1; i < entries->size(); ++i) {
        if (i == 2)
            edited.appendRecord(std::string((*entries)[i].sessionID), changed);
        else
            edited.appendWrittenEntry((*entries)[i].text);
    }
    EXPECT_EQ(joined(edited.finish()), encodeEnvelopeText(expected));

    // The first entry of its text kept after a new record.
    const AIActivityEnvelope two = envelopeOf({kVariedRecords[0], kVariedRecords[4]});
    const std::string twoText = encodeEnvelopeText(two);
    const auto twoEntries = writtenEntries(twoText);
    ASSERT_TRUE(twoEntries);
    AIActivityEnvelope withNew = two;
    const AIActivityRecord added("a", "/n", AIActivityState::working, std::nullopt, writtenAt("2024-05-05T00:00:00Z"),
                                 false);
    withNew.records.insert_or_assign("a", added);
    EnvelopePieces prepended;
    prepended.appendRecord("a", added);
    for (const WrittenEntry& entry : *twoEntries) prepended.appendWrittenEntry(entry.text);
    EXPECT_EQ(joined(prepended.finish()), encodeEnvelopeText(withNew));

    EnvelopePieces none;
    EXPECT_EQ(joined(none.finish()), encodeEnvelopeText({}));
}
