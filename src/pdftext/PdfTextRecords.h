#pragma once

// The records tavlo-pdf-text writes, shared by the program and its reader.
// Each record is one kind byte, the payload's length as four bytes, most
// significant first, and the payload. For each file named, in the order
// named, the program writes its page records and then one end record, so
// that a reader that loses the program keeps every file and page already
// written and knows which file it was reading.
#include <cstdint>

namespace tavlo::pdftext {

inline constexpr char kPageRecord = 'p';        // one page's text, UTF-8
inline constexpr char kReadRecord = 'r';        // the file's pages end here; no payload
inline constexpr char kUnreadableRecord = 'u';  // not a PDF, or locked; no payload
inline constexpr int kRecordHeaderBytes = 5;

// The payload's length a record's header gives.
inline uint32_t payloadLength(const unsigned char* header) {
    return uint32_t(header[1]) << 24 | uint32_t(header[2]) << 16 | uint32_t(header[3]) << 8 | header[4];
}

}  // namespace tavlo::pdftext
