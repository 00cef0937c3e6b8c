#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "activity/ActivityModel.h"

namespace tavlo::activity {

// One record of an activity file in the bytes encodeEnvelopeText wrote for it.
struct WrittenEntry {
    // The record's key; written without any escape, so the bytes are the value.
    std::string_view sessionID;
    // `"<session>": {…}`, from the key's opening quote to the record's closing brace.
    std::string_view text;
    ActivityTime updatedAt;
};

// The entries of `text` in their order when it is exactly what encodeEnvelopeText
// writes, with keys that need no escape, and every record is one that
// decodeEnvelopeText accepts and normalise() leaves as it is; nullopt for any
// other text, which must then be decoded whole. Lets a writer that changes one
// record copy the others as bytes, checked but not decoded.
std::optional<std::vector<WrittenEntry>> writtenEntries(std::string_view text);

// The record of an entry writtenEntries found, read from its bytes in their
// known layout: what decodeEnvelopeText makes of it, without a JSON parser.
// Throws DecodingError for other text.
AIActivityRecord writtenRecord(const WrittenEntry& entry);

}  // namespace tavlo::activity
