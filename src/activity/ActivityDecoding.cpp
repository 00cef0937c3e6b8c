#include <nlohmann/json.hpp>

#include "activity/ActivityCoding.h"
#include "activity/ActivityDate.h"

// Decoded from parser events straight into records, without a JSON tree:
// tavlo-hook reads the whole file on every agent event.
namespace tavlo::activity {
namespace {

using Json = nlohmann::json;

enum class Field {
    unknown,
    sessionID,
    projectPath,
    state,
    startedAt,
    updatedAt,
    unread,
    turnID,
    pendingApprovals,
    approvalConfirmed
};

constexpr std::pair<Field, std::string_view> kFieldNames[] = {
    {Field::sessionID, "sessionID"},
    {Field::projectPath, "projectPath"},
    {Field::state, "state"},
    {Field::startedAt, "startedAt"},
    {Field::updatedAt, "updatedAt"},
    {Field::unread, "unread"},
    {Field::turnID, "turnID"},
    {Field::pendingApprovals, "pendingApprovals"},
    {Field::approvalConfirmed, "approvalConfirmed"},
};

Field fieldNamed(std::string_view key) {
    for (const auto& [field, name] : kFieldNames) {
        if (name == key) return field;
    }
    return Field::unknown;
}

std::string_view nameOf(Field field) {
    for (const auto& [candidate, name] : kFieldNames) {
        if (candidate == field) return name;
    }
    return "?";
}

// One scalar parser event.
struct Scalar {
    enum Kind { null, boolean, number, string } kind;
    bool flag = false;
    std::string* text = nullptr;
};

// The members of the record being read; null and missing optionals are both empty.
struct RecordFields {
    std::optional<std::string> sessionID;
    std::optional<std::string> projectPath;
    std::optional<AIActivityState> state;
    std::optional<ActivityTime> startedAt;
    std::optional<ActivityTime> updatedAt;
    std::optional<bool> unread;
    std::optional<std::string> turnID;
    std::optional<std::vector<std::string>> pendingApprovals;
    std::optional<bool> approvalConfirmed;
};

// Nesting levels: 1 the document object, 2 the "records" object, 3 one record,
// 4 a record's "pendingApprovals" array. Members with unknown keys are skipped
// whatever their content.
class EnvelopeReader final : public nlohmann::json_sax<Json> {
public:
    bool null() override { return scalar({Scalar::null}); }
    bool boolean(bool value) override { return scalar({Scalar::boolean, value}); }
    bool number_integer(number_integer_t) override { return scalar({Scalar::number}); }
    bool number_unsigned(number_unsigned_t) override { return scalar({Scalar::number}); }
    bool number_float(number_float_t, const string_t&) override { return scalar({Scalar::number}); }
    bool string(string_t& value) override { return scalar({Scalar::string, false, &value}); }
    // JSON text has no binary values; treated as a value of a wrong type.
    bool binary(binary_t&) override { return scalar({Scalar::number}); }
    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& key) override {
        if (skipDepth_ > 0) return true;
        if (depth_ == 1) {
            topKeyIsRecords_ = key == "records";
        } else if (depth_ == 2) {
            sessionKey_ = std::move(key);
        } else if (depth_ == 3) {
            field_ = fieldNamed(key);
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        return fail(error.what());
    }

    AIActivityEnvelope take() {
        if (!recordsSeen_) throw DecodingError("missing key \"records\"");
        return std::move(envelope_);
    }

    const std::string& error() const { return error_; }

private:
    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    bool failField(std::string_view problem) {
        return fail("key \"" + std::string(nameOf(field_)) + "\" " + std::string(problem));
    }

    bool scalar(const Scalar& value) {
        if (skipDepth_ > 0) return true;
        switch (depth_) {
            case 0:
                return fail("the activity document is not a JSON object");
            case 1:
                if (!topKeyIsRecords_) return true;
                return fail(value.kind == Scalar::null ? "key \"records\" is null"
                                                       : "key \"records\" is not an object");
            case 2:
                return fail("a record is not a JSON object");
            case 3:
                return field(value);
            default:
                if (value.kind != Scalar::string) return failField("holds a value that is not a string");
                record_.pendingApprovals->push_back(std::move(*value.text));
                return true;
        }
    }

    bool open(bool isObject) {
        if (skipDepth_ > 0) {
            ++skipDepth_;
            return true;
        }
        switch (depth_) {
            case 0:
                if (!isObject) return fail("the activity document is not a JSON object");
                break;
            case 1:
                if (!topKeyIsRecords_) return skip();
                if (!isObject) return fail("key \"records\" is not an object");
                envelope_.records.clear();
                recordsSeen_ = true;
                break;
            case 2:
                if (!isObject) return fail("a record is not a JSON object");
                record_ = {};
                break;
            case 3:
                if (field_ == Field::unknown) return skip();
                if (field_ != Field::pendingApprovals || isObject) return failField("has a value of the wrong type");
                record_.pendingApprovals.emplace();
                break;
            default:
                return failField("holds a value that is not a string");
        }
        ++depth_;
        return true;
    }

    bool close() {
        if (skipDepth_ > 0) {
            --skipDepth_;
            return true;
        }
        --depth_;
        return depth_ == 2 ? finishRecord() : true;
    }

    bool skip() {
        skipDepth_ = 1;
        return true;
    }

    bool field(const Scalar& value) {
        switch (field_) {
            case Field::unknown:
                return true;
            case Field::sessionID:
                return requiredText(value, record_.sessionID);
            case Field::projectPath:
                return requiredText(value, record_.projectPath);
            case Field::state:
                if (!requiredText(value, text_)) return false;
                record_.state = activityStateFromRawValue(*text_);
                return record_.state ? true : fail("unknown state \"" + *text_ + "\"");
            case Field::startedAt:
                return clearedByNull(value, record_.startedAt) || date(value, record_.startedAt);
            case Field::updatedAt:
                return date(value, record_.updatedAt);
            case Field::unread:
                if (value.kind == Scalar::null) return failField("is null");
                return flag(value, record_.unread);
            case Field::turnID:
                return clearedByNull(value, record_.turnID) || requiredText(value, record_.turnID);
            case Field::pendingApprovals:
                return clearedByNull(value, record_.pendingApprovals) || failField("is not an array");
            case Field::approvalConfirmed:
                return clearedByNull(value, record_.approvalConfirmed) || flag(value, record_.approvalConfirmed);
        }
        return true;
    }

    // An optional member given as null is absent.
    template <typename T>
    static bool clearedByNull(const Scalar& value, std::optional<T>& slot) {
        if (value.kind != Scalar::null) return false;
        slot.reset();
        return true;
    }

    bool requiredText(const Scalar& value, std::optional<std::string>& slot) {
        if (value.kind == Scalar::null) return failField("is null");
        if (value.kind != Scalar::string) return failField("is not a string");
        slot = std::move(*value.text);
        return true;
    }

    bool date(const Scalar& value, std::optional<ActivityTime>& slot) {
        if (!requiredText(value, text_)) return false;
        slot = parseActivityDate(*text_);
        return slot ? true : failField("is not an ISO 8601 UTC date in whole seconds");
    }

    bool flag(const Scalar& value, std::optional<bool>& slot) {
        if (value.kind != Scalar::boolean) return failField("is not a boolean");
        slot = value.flag;
        return true;
    }

    bool finishRecord() {
        for (const auto& [missing, field] :
             {std::pair{!record_.sessionID, Field::sessionID}, std::pair{!record_.projectPath, Field::projectPath},
              std::pair{!record_.state, Field::state}, std::pair{!record_.updatedAt, Field::updatedAt},
              std::pair{!record_.unread, Field::unread}}) {
            if (missing) return fail("missing key \"" + std::string(nameOf(field)) + "\"");
        }
        envelope_.records.insert_or_assign(
            sessionKey_,
            AIActivityRecord(std::move(*record_.sessionID), std::move(*record_.projectPath), *record_.state,
                             record_.startedAt, *record_.updatedAt, *record_.unread, std::move(record_.turnID),
                             std::move(record_.pendingApprovals), record_.approvalConfirmed));
        return true;
    }

    std::string error_;
    AIActivityEnvelope envelope_;
    bool recordsSeen_ = false;
    int depth_ = 0;
    int skipDepth_ = 0;
    bool topKeyIsRecords_ = false;
    std::string sessionKey_;
    Field field_ = Field::unknown;
    RecordFields record_;
    std::optional<std::string> text_;
};

}  // namespace

AIActivityEnvelope decodeEnvelopeText(std::string_view text) {
    EnvelopeReader reader;
    if (!Json::sax_parse(text, &reader)) throw DecodingError(reader.error());
    return reader.take();
}

}  // namespace tavlo::activity
