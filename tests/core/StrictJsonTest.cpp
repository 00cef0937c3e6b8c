#include <gtest/gtest.h>

#include <limits>

#include "core/StrictJson.h"

using tavlo::core::JsonDecodeError;
using tavlo::core::JsonObjectReader;
using tavlo::core::parseJsonStrict;
using tavlo::core::requireObject;

namespace {

JsonObjectReader readerFor(const char* json, const QString& path = {}) {
    return JsonObjectReader(requireObject(parseJsonStrict(QByteArray(json))), path);
}

// Runs the call and returns the decode error message, or "no error".
template <typename Call>
std::string errorOf(Call call) {
    try {
        call();
    } catch (const JsonDecodeError& error) {
        return error.what();
    }
    return "no error";
}

struct PresenceCase {
    const char* json;
    bool requiredSucceeds;
    bool optionalHasValue;  // meaningful only when the optional read does not throw
    bool optionalThrows;
};

}  // namespace

TEST(StrictJson, RequiredAndOptionalTellMissingNullAndWrongTypeApart) {
    const PresenceCase cases[] = {
        {R"({"k": "text"})", true, true, false}, {R"({})", false, false, false},
        {R"({"k": null})", false, false, false}, {R"({"k": 5})", false, false, true},
        {R"({"k": true})", false, false, true},  {R"({"k": ["text"]})", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto reader = readerFor(c.json);
        if (c.requiredSucceeds)
            EXPECT_EQ(reader.string("k"), "text");
        else
            EXPECT_THROW(reader.string("k"), JsonDecodeError);
        if (c.optionalThrows) {
            EXPECT_THROW(reader.optionalString("k"), JsonDecodeError);
        } else {
            EXPECT_EQ(reader.optionalString("k").has_value(), c.optionalHasValue);
        }
    }
}

TEST(StrictJson, EachReaderRefusesOtherTypesWithoutConverting) {
    const auto reader = readerFor(R"({"s": "1", "b": true, "n": 1, "o": {}, "a": []})");
    EXPECT_THROW(reader.boolean("n"), JsonDecodeError);
    EXPECT_THROW(reader.boolean("s"), JsonDecodeError);
    EXPECT_THROW(reader.int64("s"), JsonDecodeError);
    EXPECT_THROW(reader.int64("b"), JsonDecodeError);
    EXPECT_THROW(reader.number("s"), JsonDecodeError);
    EXPECT_THROW(reader.string("n"), JsonDecodeError);
    EXPECT_THROW(reader.object("a"), JsonDecodeError);
    EXPECT_THROW(reader.array("o"), JsonDecodeError);
    EXPECT_THROW(reader.optionalBoolean("n"), JsonDecodeError);
    EXPECT_THROW(reader.optionalInt64("s"), JsonDecodeError);
    EXPECT_THROW(reader.optionalNumber("b"), JsonDecodeError);
    EXPECT_THROW(reader.optionalObject("a"), JsonDecodeError);
    EXPECT_THROW(reader.optionalArray("o"), JsonDecodeError);
    EXPECT_THROW(reader.optionalStringList("s"), JsonDecodeError);

    EXPECT_TRUE(reader.boolean("b"));
    EXPECT_EQ(reader.number("n"), 1.0);
    EXPECT_TRUE(reader.object("o").isEmpty());
    EXPECT_TRUE(reader.array("a").isEmpty());
    EXPECT_FALSE(reader.optionalBoolean("missing").has_value());
    EXPECT_FALSE(reader.optionalObject("missing").has_value());
    EXPECT_TRUE(reader.has("s"));
    EXPECT_FALSE(reader.has("missing"));
}

TEST(StrictJson, Int64StaysExactAndRefusesWhatIsNotAnExactInteger) {
    struct Case {
        const char* number;
        std::optional<qint64> expected;
    };
    const Case cases[] = {
        {"9007199254740993", 9007199254740993LL},  // 2^53 + 1: lost by any trip through double
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"0", 0},
        {"-42", -42},
        // Integral values written in double notation: the parser already keeps them as integers.
        {"1e3", 1000},
        {"1.0", 1},
        {"-2.5e1", -25},
        {"1.5", std::nullopt},
        {"1e-3", std::nullopt},
        {"9223372036854775808", std::nullopt},  // one past the largest int64
        {"18446744073709551615", std::nullopt},
        {"1e300", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const QByteArray json = QByteArray(R"({"n": )") + c.number + "}";
        const auto reader = readerFor(json.constData());
        if (c.expected) {
            EXPECT_EQ(reader.int64("n"), *c.expected);
            EXPECT_EQ(reader.optionalInt64("n"), c.expected);
        } else {
            EXPECT_EQ(errorOf([&] { reader.int64("n"); }), "n: expected an exact 64-bit integer");
            EXPECT_THROW(reader.optionalInt64("n"), JsonDecodeError);
        }
    }
}

TEST(StrictJson, DoublesBuiltInCodeCountAsIntegersOnlyWhileExact) {
    EXPECT_EQ(tavlo::core::exactInt64(QJsonValue(1000.0)), 1000);
    EXPECT_EQ(tavlo::core::exactInt64(QJsonValue(-9007199254740992.0)), -9007199254740992LL);
    EXPECT_EQ(tavlo::core::exactInt64(QJsonValue(1e18)), std::nullopt);
    EXPECT_EQ(tavlo::core::exactInt64(QJsonValue(0.5)), std::nullopt);
    EXPECT_EQ(tavlo::core::exactInt64(QJsonValue(QStringLiteral("1"))), std::nullopt);
}

TEST(StrictJson, StringListsRefuseNonStringElements) {
    const auto reader = readerFor(R"({"good": ["a", "b"], "bad": ["a", 2, "c"], "empty": []})");
    EXPECT_EQ(reader.stringList("good"), QStringList({"a", "b"}));
    EXPECT_EQ(reader.optionalStringList("empty"), QStringList());
    EXPECT_EQ(errorOf([&] { reader.stringList("bad"); }), "bad[1]: expected string, found number");
    EXPECT_THROW(reader.optionalStringList("bad"), JsonDecodeError);
}

TEST(StrictJson, ErrorsNameTheFullKeyPath) {
    const auto root = readerFor(R"({"records": {"abc": {"state": 3, "note": null}}})");
    const auto record = root.objectReader("records").objectReader("abc");
    EXPECT_EQ(errorOf([&] { record.string("state"); }), "records.abc.state: expected string, found number");
    EXPECT_EQ(errorOf([&] { record.string("note"); }), "records.abc.note: must not be null");
    EXPECT_EQ(errorOf([&] { record.boolean("gone"); }), "records.abc.gone: missing");
    EXPECT_EQ(errorOf([&] { root.objectReader("absent"); }), "absent: missing");
    EXPECT_FALSE(root.optionalObjectReader("absent").has_value());

    const auto prefixed = readerFor(R"({"x": "y"})", "settings");
    EXPECT_EQ(errorOf([&] { prefixed.int64("x"); }), "settings.x: expected integer, found string");
}

TEST(StrictJson, ParsingRefusesMalformedDocumentsAndNonObjectTops) {
    const char* malformed[] = {"", "{", R"({"a": 1,})", R"({"a": 1} trailing)", "nul", R"({'a': 1})"};
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        EXPECT_THROW(parseJsonStrict(QByteArray(text)), JsonDecodeError);
    }
    EXPECT_EQ(errorOf([] { requireObject(parseJsonStrict("[1, 2]")); }), "expected a JSON object at the top level");
    EXPECT_EQ(requireObject(parseJsonStrict(R"({"a": 1})")).value("a").toInt(), 1);
}
