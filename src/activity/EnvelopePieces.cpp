#include "activity/EnvelopePieces.h"

#include "activity/ActivityCoding.h"

namespace tavlo::activity {

EnvelopePieces::EnvelopePieces() {
    borrow(envelopeLayout::opening);
}

std::size_t EnvelopePieces::appendRecord(std::string_view sessionID, const AIActivityRecord& record) {
    std::string entry(empty_ ? envelopeLayout::firstSeparator : envelopeLayout::separator);
    const std::size_t separator = entry.size();
    appendEncodedEntry(entry, sessionID, record);
    const std::size_t size = entry.size() - separator;
    own(std::move(entry));
    empty_ = false;
    return size;
}

void EnvelopePieces::appendWrittenEntry(std::string_view entry) {
    // In its text every entry follows a separator that ends as the first one
    // does; all but the first follow a whole separator.
    const std::size_t tail = envelopeLayout::firstSeparator.size();
    const std::size_t whole = envelopeLayout::separator.size();
    const std::string_view before(entry.data() - tail, tail);
    if (empty_) {
        borrow(std::string_view(before.data(), tail + entry.size()));
    } else if (std::string_view(entry.data() - whole, whole) == envelopeLayout::separator) {
        borrow(std::string_view(entry.data() - whole, whole + entry.size()));
    } else {
        borrow(envelopeLayout::separator.substr(0, whole - tail));
        borrow(std::string_view(before.data(), tail + entry.size()));
    }
    empty_ = false;
}

const std::vector<std::string_view>& EnvelopePieces::finish() {
    borrow(empty_ ? envelopeLayout::emptyClosing : envelopeLayout::closing);
    return pieces_;
}

void EnvelopePieces::borrow(std::string_view bytes) {
    if (!pieces_.empty() && pieces_.back().data() + pieces_.back().size() == bytes.data()) {
        pieces_.back() = std::string_view(pieces_.back().data(), pieces_.back().size() + bytes.size());
        return;
    }
    pieces_.push_back(bytes);
}

void EnvelopePieces::own(std::string bytes) {
    pieces_.push_back(owned_.emplace_back(std::move(bytes)));
}

}  // namespace tavlo::activity
