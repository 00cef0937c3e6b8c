#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavlo::activity {

// A JSON document that does not have the expected shape.
class DecodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses text as JSON; malformed text throws DecodingError with the parser's reason.
nlohmann::json parseJson(std::string_view text);

// Throws DecodingError unless the value is a JSON object; `what` names it in the message.
void expectObject(const nlohmann::json& value, std::string_view what);

// Strict member access: a required member that is missing, null or not a string
// throws DecodingError; an optional member that is missing or null is nullopt,
// and one of another type throws.
std::string requiredString(const nlohmann::json& object, std::string_view key);
std::optional<std::string> optionalString(const nlohmann::json& object, std::string_view key);

}  // namespace tavlo::activity
