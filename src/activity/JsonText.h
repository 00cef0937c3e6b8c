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

}  // namespace tavlo::activity
