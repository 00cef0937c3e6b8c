#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tavlo::activity {

// Text that cannot be written as JSON.
class EncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Appends `text` as a quoted JSON string. Non-ASCII text is kept as UTF-8;
// text that is not valid UTF-8 throws EncodingError.
void appendJsonString(std::string& out, std::string_view text);

// Length of the UTF-8 sequence starting at `i`, or 0 when it is malformed
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t utf8SequenceLength(std::string_view text, std::size_t i);

}  // namespace tavlo::activity
