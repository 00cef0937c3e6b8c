#include <stdexcept>

#include "activity/ActivityCoding.h"
#include "activity/ActivityDate.h"
#include "activity/JsonText.h"

// Written by hand rather than through a JSON tree: tavlo-hook encodes the whole
// file on every agent event, and building the tree cost more than the rest of
// the program's work.
namespace tavlo::activity {
namespace {

class RecordWriter {
public:
    explicit RecordWriter(std::string& out) : out_(out) {}

    void member(std::string_view key, std::string_view text) { appendJsonString(beginMember(key), text); }
    void member(std::string_view key, bool flag) { beginMember(key) += flag ? "true" : "false"; }
    void member(std::string_view key, ActivityTime time) { member(key, std::string_view(formatActivityDate(time))); }
    void member(std::string_view key, const std::vector<std::string>& list) {
        std::string& out = beginMember(key);
        if (list.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        for (std::size_t i = 0; i < list.size(); ++i) {
            out += i == 0 ? "\n" : ",\n";
            out.append(8, ' ');
            appendJsonString(out, list[i]);
        }
        out += "\n      ]";
    }
    void finish() { out_ += "\n    }"; }

private:
    std::string& beginMember(std::string_view key) {
        out_ += first_ ? "{\n" : ",\n";
        first_ = false;
        out_.append(6, ' ');
        appendJsonString(out_, key);
        out_ += ": ";
        return out_;
    }

    std::string& out_;
    bool first_ = true;
};

// Members in sorted key order.
void appendRecordObject(std::string& out, const AIActivityRecord& record) {
    RecordWriter writer(out);
    if (record.approvalConfirmed) writer.member("approvalConfirmed", *record.approvalConfirmed);
    if (record.pendingApprovals) writer.member("pendingApprovals", *record.pendingApprovals);
    writer.member("projectPath", record.projectPath);
    writer.member("sessionID", record.sessionID());
    if (record.startedAt) writer.member("startedAt", *record.startedAt);
    writer.member("state", rawValue(record.state));
    if (record.turnID) writer.member("turnID", *record.turnID);
    writer.member("unread", record.unread);
    writer.member("updatedAt", record.updatedAt);
    writer.finish();
}

}  // namespace

void appendEncodedEntry(std::string& out, std::string_view sessionID, const AIActivityRecord& record) {
    appendJsonString(out, sessionID);
    out += ": ";
    appendRecordObject(out, record);
}

EnvelopeTextWriter::EnvelopeTextWriter(std::size_t expectedSize) {
    out_.reserve(256 + expectedSize);
    out_ += envelopeLayout::opening;
}

void EnvelopeTextWriter::appendRecord(std::string_view sessionID, const AIActivityRecord& record) {
    beginEntry();
    appendEncodedEntry(out_, sessionID, record);
}

void EnvelopeTextWriter::appendWrittenEntry(std::string_view entry) {
    beginEntry();
    out_ += entry;
}

std::string EnvelopeTextWriter::finish() && {
    out_ += empty_ ? envelopeLayout::emptyClosing : envelopeLayout::closing;
    return std::move(out_);
}

void EnvelopeTextWriter::beginEntry() {
    out_ += empty_ ? envelopeLayout::firstSeparator : envelopeLayout::separator;
    empty_ = false;
}

std::string encodeEnvelopeText(const AIActivityEnvelope& envelope) {
    EnvelopeTextWriter writer(envelope.records.size() * 320);
    // std::map orders the session identifiers bytewise, as sorted keys require.
    for (const auto& [sessionID, record] : envelope.records) writer.appendRecord(sessionID, record);
    return std::move(writer).finish();
}

}  // namespace tavlo::activity
