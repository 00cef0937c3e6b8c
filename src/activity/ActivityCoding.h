#pragma once

#include <string>
#include <string_view>

#include "activity/ActivityModel.h"
#include "activity/JsonFields.h"
#include "activity/JsonText.h"

namespace tavlo::activity {

// The activity file's text: keys sorted at every level, indented, UTF-8. Absent
// optionals are left out, never written as null. Text that is not UTF-8 cannot
// be written and throws EncodingError.
std::string encodeEnvelopeText(const AIActivityEnvelope& envelope);

// The text around and between encodeEnvelopeText's entries.
namespace envelopeLayout {
inline constexpr std::string_view opening = "{\n  \"records\": {";
inline constexpr std::string_view firstSeparator = "\n    ";
inline constexpr std::string_view separator = ",\n    ";
inline constexpr std::string_view closing = "\n  }\n}";
inline constexpr std::string_view emptyClosing = "}\n}";
}  // namespace envelopeLayout

// Appends one entry, `"<session>": {…}`, as encodeEnvelopeText writes it.
// Throws EncodingError for text that is not UTF-8.
void appendEncodedEntry(std::string& out, std::string_view sessionID, const AIActivityRecord& record);

// Writes encodeEnvelopeText's text entry by entry, in the order of the session
// identifiers, each entry `"<session>": {…}`; lets a writer copy the entries it
// does not change as they were written.
class EnvelopeTextWriter {
public:
    explicit EnvelopeTextWriter(std::size_t expectedSize = 0);
    // Throws EncodingError for text that is not UTF-8.
    void appendRecord(std::string_view sessionID, const AIActivityRecord& record);
    // An entry exactly as appendRecord writes it (see writtenEntries).
    void appendWrittenEntry(std::string_view entry);
    std::string finish() &&;

private:
    void beginEntry();

    std::string out_;
    bool empty_ = true;
};

// Strict decoding; any deviation (malformed JSON, a missing or null required key,
// a wrong type, an unknown state, a date in another form) throws DecodingError.
// Unknown keys are ignored.
AIActivityEnvelope decodeEnvelopeText(std::string_view text);

}  // namespace tavlo::activity
