#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>

#include "activity/JsonFields.h"

using namespace tavlo::activity;

namespace {

constexpr std::array<std::string_view, 3> kKeys = {"a", "b", "c"};

bool reads(const std::string& text) {
    try {
        topLevelMembers(text, kKeys, "the document");
        return true;
    } catch (const DecodingError&) {
        return false;
    }
}

std::string deeplyNested(int depth) {
    return R"({"a": )" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

}  // namespace

// A JSON parser is the reference: every text it takes as an object is read, every other refused.
TEST(JsonFields, TakesAndRefusesTheTextsAJsonParserDoes) {
    const std::vector<std::string> texts = {
        // Read.
        R"({})",
        R"( {"a":"x"} )",
        "\xEF\xBB\xBF{\"a\":1}",
        "{\"a\":\t\n\r 1}",
        R"({"a":[1,-0,0.5,-1.25e+3,2E-2,1e9,true,false,null,"",{},[]],"z":{"y":{"x":[[]]}}})",
        R"({"a":"\" \\ \/ \b \f \n \r \t \u00e9 \u20AC \ud83d\ude80"})",
        "{\"a\":\"ğüşİıç 🚀\"}",
        R"({"a":1,"a":"twice"})",
        R"({"":0})",
        deeplyNested(20000),
        // Refused.
        "",
        " ",
        "Stop please",
        R"({"a":1)",
        R"({"a":1,})",
        R"({"a" 1})",
        R"({a:1})",
        R"({'a':1})",
        R"({"a":01})",
        R"({"a":1.})",
        R"({"a":.5})",
        R"({"a":-})",
        R"({"a":1e})",
        R"({"a":+1})",
        R"({"a":tru})",
        R"({"a":nul})",
        R"({"a":True})",
        R"({"a":[1,]})",
        R"({"a":[1 2]})",
        R"({"a":{"b"}})",
        R"({"a":{"b":1,}})",
        R"({"a":[}})",
        R"({"a":[1}})",
        R"({"a":{"b":1]})",
        R"({} {})",
        R"({}x)",
        "{\"a\":\"tab\tinside\"}",
        std::string("{\"a\":\"nul\0inside\"}", 18),
        R"({"a":"\x"})",
        R"({"a":"\u12"})",
        R"({"a":"\u12G4"})",
        R"({"a":"\ud83d"})",
        R"({"a":"\ude80"})",
        R"({"a":"\ud83d\u0041"})",
        "{\"a\":\"\xff\"}",
        "{\"a\":\"\xc0\xaf\"}",
        "{\"a\":\"\xed\xa0\x80\"}",
        "{\"a\":\"\xe2\x82\"}",
        "{\"a\":\"unterminated}",
        R"({"a":"x"}})",
        "\xEF\xBB{}",
        deeplyNested(3) + "]",
        // Valid JSON, but not an object.
        R"([])",
        R"("a")",
        R"(1)",
        R"(null)",
    };
    for (const std::string& text : texts) {
        const bool isObject = nlohmann::json::accept(text) && nlohmann::json::parse(text).is_object();
        EXPECT_EQ(reads(text), isObject) << text.substr(0, 80);
    }
}

TEST(JsonFields, GivesTheAskedMembersOfTheTopLevelDecodedAndTheLastOfAKeyGivenTwice) {
    const std::string text = R"({"c": {"a": "nested, not read"}, "b": null, "x": "other", "a": "first", )"
                             R"("a": "\"quoted\" \u00e7\u0131 \ud83d\ude80 /\/ \n"})";
    const std::vector<JsonMember> members = topLevelMembers(text, kKeys, "the document");
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].kind, JsonMember::Kind::string);
    EXPECT_EQ(members[0].text, "\"quoted\" çı 🚀 // \n");
    EXPECT_EQ(members[0].text, nlohmann::json::parse(text)["a"].get<std::string>());
    EXPECT_EQ(members[1].kind, JsonMember::Kind::null);
    EXPECT_EQ(members[2].kind, JsonMember::Kind::other);

    const std::vector<JsonMember> none = topLevelMembers(R"({"x": 1})", kKeys, "the document");
    for (const JsonMember& member : none) EXPECT_EQ(member.kind, JsonMember::Kind::missing);
}

TEST(JsonFields, SaysWhereTheTextFailsOrThatItIsNoObjectOnOneLine) {
    const auto messageOf = [](std::string_view text) {
        try {
            topLevelMembers(text, kKeys, "the hook event");
        } catch (const DecodingError& error) {
            return std::string(error.what());
        }
        return std::string("read");
    };
    EXPECT_EQ(messageOf(R"({"a": tru})"), "malformed JSON at byte 6: expected a value");
    EXPECT_EQ(messageOf(R"(["a"])"), "the hook event is not a JSON object");
    EXPECT_EQ(messageOf("{\"a\": \"line\nbreak\"}"), "malformed JSON at byte 11: a control character in a string");
}

TEST(JsonFields, StrictAccessToAMember) {
    const auto member = [](JsonMember::Kind kind, std::string text = {}) { return JsonMember{kind, std::move(text)}; };
    EXPECT_EQ(requiredString(member(JsonMember::Kind::string, "x"), "k"), "x");
    EXPECT_EQ(optionalString(member(JsonMember::Kind::string, ""), "k"), std::optional<std::string>(""));
    EXPECT_EQ(optionalString(member(JsonMember::Kind::missing), "k"), std::nullopt);
    EXPECT_EQ(optionalString(member(JsonMember::Kind::null), "k"), std::nullopt);
    const std::vector<std::pair<JsonMember::Kind, const char*>> refused = {
        {JsonMember::Kind::missing, "missing key \"k\""},
        {JsonMember::Kind::null, "key \"k\" is null"},
        {JsonMember::Kind::other, "key \"k\" is not a string"},
    };
    for (const auto& [kind, message] : refused) {
        try {
            requiredString(member(kind), "k");
            ADD_FAILURE() << message;
        } catch (const DecodingError& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
    EXPECT_THROW(optionalString(member(JsonMember::Kind::other), "k"), DecodingError);
}
