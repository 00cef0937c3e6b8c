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

// Strict decoding; any deviation (malformed JSON, a missing or null required key,
// a wrong type, an unknown state, a date in another form) throws DecodingError.
// Unknown keys are ignored.
AIActivityEnvelope decodeEnvelopeText(std::string_view text);

}  // namespace tavlo::activity
