#include "activity/JsonFields.h"

namespace tavlo::activity {
namespace {

using nlohmann::json;

std::string quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// The member when present and not null.
const json* member(const json& object, std::string_view key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

const json& requiredMember(const json& object, std::string_view key) {
    const auto it = object.find(key);
    if (it == object.end()) throw DecodingError("missing key " + quoted(key));
    if (it->is_null()) throw DecodingError("key " + quoted(key) + " is null");
    return *it;
}

[[noreturn]] void wrongType(std::string_view key, std::string_view expected) {
    throw DecodingError("key " + quoted(key) + " is not " + std::string(expected));
}

}  // namespace

json parseJson(std::string_view text) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& error) {
        throw DecodingError(error.what());
    }
}

void expectObject(const json& value, std::string_view what) {
    if (!value.is_object()) throw DecodingError(std::string(what) + " is not a JSON object");
}

std::string requiredString(const json& object, std::string_view key) {
    const json& value = requiredMember(object, key);
    if (!value.is_string()) wrongType(key, "a string");
    return value.get<std::string>();
}

std::optional<std::string> optionalString(const json& object, std::string_view key) {
    const json* value = member(object, key);
    if (!value) return std::nullopt;
    if (!value->is_string()) wrongType(key, "a string");
    return value->get<std::string>();
}

}  // namespace tavlo::activity
