#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "activity/ActivityModel.h"

namespace tavlo::activity {

// encodeEnvelopeText's text in pieces, entry by entry in the order of the
// session identifiers, for a writer that changes a few records of a large file:
// the entries it keeps stay where they were read and go to the file from
// there, a run of neighbours as one piece, never copied into a new text.
class EnvelopePieces {
public:
    EnvelopePieces();
    EnvelopePieces(const EnvelopePieces&) = delete;
    EnvelopePieces& operator=(const EnvelopePieces&) = delete;

    // The entry's size, without its separator. Throws EncodingError for text that is not UTF-8.
    std::size_t appendRecord(std::string_view sessionID, const AIActivityRecord& record);
    // An entry of writtenEntries(text), whose `text` must outlive the pieces:
    // borrowed together with the separator it has there.
    void appendWrittenEntry(std::string_view entry);
    // The whole text, once, after the last entry.
    const std::vector<std::string_view>& finish();

private:
    void borrow(std::string_view bytes);
    void own(std::string bytes);

    std::deque<std::string> owned_;
    std::vector<std::string_view> pieces_;
    bool empty_ = true;
};

}  // namespace tavlo::activity
