#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::activity {

// A JSON document that does not have the expected shape.
class DecodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One member at the top level of a JSON object: missing, null, a string (its
// decoded text) or a value of another type.
struct JsonMember {
    enum class Kind { missing, null, string, other };
    Kind kind = Kind::missing;
    std::string text;
};

// Reads `text` as one JSON document (RFC 8259, UTF-8, a leading byte order mark
// skipped), checked whole, and returns the members of its top-level object
// named in `keys`, in their order; of a key given twice, the last. Malformed
// text throws DecodingError with the byte where it fails, and so does a
// document that is not an object, named by `what`. Written for tavlo-hook,
// which reads one event per run: a byte loop without a tree or an allocation
// per value.
std::vector<JsonMember> topLevelMembers(std::string_view text, std::span<const std::string_view> keys,
                                        std::string_view what);

// Strict member access: a required member that is missing, null or not a string
// throws DecodingError; an optional member that is missing or null is nullopt,
// and one of another type throws.
std::string requiredString(JsonMember member, std::string_view key);
std::optional<std::string> optionalString(JsonMember member, std::string_view key);

}  // namespace tavlo::activity
