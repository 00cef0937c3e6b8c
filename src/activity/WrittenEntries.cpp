#include "activity/WrittenEntries.h"

#include <cstring>

#include "activity/ActivityDate.h"
#include "activity/JsonFields.h"
#include "activity/JsonText.h"

// Reads the layout encodeEnvelopeText writes and nothing else: tavlo-hook
// checks every record on each event, and a byte-exact reading costs a fraction
// of a JSON parser's.
namespace tavlo::activity {
namespace {

// The short escapes appendJsonString writes; every other control character is \u00xx.
constexpr std::string_view kShortEscapes = "\"\\bfnrt";
constexpr std::string_view kShortEscaped = "\"\\\b\f\n\r\t";

// A string's content between its quotes, as written.
struct WrittenString {
    std::string_view bytes;
    bool escaped = false;
};

// A record's members as written.
struct WrittenMembers {
    std::optional<bool> approvalConfirmed;
    bool hasPendingApprovals = false;
    WrittenString projectPath;
    WrittenString sessionID;
    std::optional<ActivityTime> startedAt;
    AIActivityState state = AIActivityState::working;
    std::optional<WrittenString> turnID;
    bool unread = false;
    ActivityTime updatedAt;
};

// The text of a string that passed EntryReader::string.
std::string unescaped(const WrittenString& text) {
    if (!text.escaped) return std::string(text.bytes);
    std::string out;
    out.reserve(text.bytes.size());
    for (std::size_t at = 0; at < text.bytes.size(); ++at) {
        if (text.bytes[at] != '\\') {
            out += text.bytes[at];
        } else if (text.bytes[at + 1] != 'u') {
            out += kShortEscaped[kShortEscapes.find(text.bytes[at + 1])];
            ++at;
        } else {
            // "\u00" and two lowercase hex digits.
            const char low = text.bytes[at + 5];
            out += static_cast<char>((text.bytes[at + 4] - '0') * 16 + (low <= '9' ? low - '0' : low - 'a' + 10));
            at += 5;
        }
    }
    return out;
}

class EntryReader {
public:
    explicit EntryReader(std::string_view text) : text_(text) {}

    std::optional<std::vector<WrittenEntry>> entries() {
        if (!literal("{\n  \"records\": {")) return std::nullopt;
        std::vector<WrittenEntry> found;
        if (literal("}\n}")) return at_ == text_.size() ? std::optional(std::move(found)) : std::nullopt;
        found.reserve(text_.size() / 256);
        do {
            if (!(found.empty() ? literal("\n    ") : literal(",\n    "))) return std::nullopt;
            const std::size_t start = at_;
            const std::optional<std::string_view> key = entryKey();
            // Sorted and unique, as a map's keys.
            if (!key || (!found.empty() && !(found.back().sessionID < *key))) return std::nullopt;
            WrittenMembers members;
            if (!record(members, nullptr)) return std::nullopt;
            found.push_back({*key, text_.substr(start, at_ - start), members.updatedAt});
        } while (!literal("\n  }\n}"));
        if (at_ != text_.size()) return std::nullopt;
        return found;
    }

    // The record of one entry of entries().
    std::optional<AIActivityRecord> entryRecord() {
        WrittenMembers members;
        std::vector<WrittenString> approvals;
        if (!entryKey() || !record(members, &approvals) || at_ != text_.size()) return std::nullopt;
        std::optional<std::vector<std::string>> pendingApprovals;
        if (members.hasPendingApprovals) {
            pendingApprovals.emplace();
            pendingApprovals->reserve(approvals.size());
            for (const WrittenString& approval : approvals) pendingApprovals->push_back(unescaped(approval));
        }
        std::optional<std::string> turnID;
        if (members.turnID) turnID = unescaped(*members.turnID);
        return AIActivityRecord(unescaped(members.sessionID), unescaped(members.projectPath), members.state,
                                members.startedAt, members.updatedAt, members.unread, std::move(turnID),
                                std::move(pendingApprovals), members.approvalConfirmed);
    }

private:
    // `"<session>": `, a key written without escapes.
    std::optional<std::string_view> entryKey() {
        WrittenString key;
        if (!string(key) || key.escaped || !literal(": ")) return std::nullopt;
        return key.bytes;
    }

    bool literal(std::string_view expected) {
        if (text_.size() - at_ < expected.size() || std::memcmp(text_.data() + at_, expected.data(), expected.size()))
            return false;
        at_ += expected.size();
        return true;
    }

    // The same for a literal of the code, whose length the compiler knows, so
    // that the comparison takes a few instructions rather than a call: the
    // reader meets a dozen of them in every record of the file.
    template <std::size_t size>
    bool literal(const char (&expected)[size]) {
        constexpr std::size_t length = size - 1;
        if (text_.size() - at_ < length || std::memcmp(text_.data() + at_, expected, length) != 0) return false;
        at_ += length;
        return true;
    }

    // A member of a record, on its own line; false, reading nothing, when the
    // next member has another name.
    template <std::size_t size>
    bool member(bool first, const char (&name)[size]) {
        const std::size_t before = at_;
        if ((first ? literal("\n      \"") : literal(",\n      \"")) && literal(name) && literal("\": ")) return true;
        at_ = before;
        return false;
    }

    // The members in sorted order, their strings as written; false when they
    // are not as encodeEnvelopeText writes them. The approvals are listed only
    // when `approvals` is given.
    bool record(WrittenMembers& members, std::vector<WrittenString>* approvals) {
        if (!literal("{")) return false;
        bool first = true;
        if (member(first, "approvalConfirmed")) {
            members.approvalConfirmed = flag();
            if (!members.approvalConfirmed) return false;
            first = false;
        }
        if (member(first, "pendingApprovals")) {
            if (!stringList(approvals)) return false;
            members.hasPendingApprovals = true;
            first = false;
        }
        if (!member(first, "projectPath") || !string(members.projectPath)) return false;
        if (!member(false, "sessionID") || !string(members.sessionID)) return false;
        if (member(false, "startedAt") && !(members.startedAt = date())) return false;
        if (!member(false, "state")) return false;
        const std::optional<AIActivityState> recordState = state();
        if (!recordState) return false;
        members.state = *recordState;
        // normalise() would change it, so it is written anew.
        if (members.state == AIActivityState::attention && members.approvalConfirmed != true) return false;
        if (member(false, "turnID") && !string(members.turnID.emplace())) return false;
        if (!member(false, "unread")) return false;
        const std::optional<bool> unread = flag();
        if (!unread || !member(false, "updatedAt")) return false;
        members.unread = *unread;
        const std::optional<ActivityTime> updatedAt = date();
        if (!updatedAt || !literal("\n    }")) return false;
        members.updatedAt = *updatedAt;
        return true;
    }

    std::optional<bool> flag() {
        if (literal("true")) return true;
        if (literal("false")) return false;
        return std::nullopt;
    }

    bool stringList(std::vector<WrittenString>* listed) {
        if (literal("[]")) return true;
        if (!literal("[")) return false;
        bool first = true;
        do {
            WrittenString item;
            if (!(first ? literal("\n        ") : literal(",\n        ")) || !string(item)) return false;
            if (listed) listed->push_back(item);
            first = false;
        } while (!literal("\n      ]"));
        return true;
    }

    std::optional<AIActivityState> state() {
        for (const AIActivityState candidate : allAIActivityStates) {
            const std::size_t before = at_;
            if (literal("\"") && literal(rawValue(candidate)) && literal("\"")) return candidate;
            at_ = before;
        }
        return std::nullopt;
    }

    std::optional<ActivityTime> date() {
        constexpr std::size_t kLength = 20;  // "2024-05-01T12:00:00Z"
        if (at_ + kLength + 2 > text_.size() || text_[at_] != '"' || text_[at_ + kLength + 1] != '"')
            return std::nullopt;
        const std::optional<ActivityTime> time = parseActivityDate(text_.substr(at_ + 1, kLength));
        if (time) at_ += kLength + 2;
        return time;
    }

    bool string(WrittenString& text) { return string(text.bytes, text.escaped); }

    // A quoted string as appendJsonString writes it: printable ASCII as it is,
    // valid UTF-8, and each control character, quote and backslash escaped in
    // its one way.
    bool string(std::string_view& content, bool& escaped) {
        if (!literal("\"")) return false;
        const std::size_t start = at_;
        while (at_ < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                content = text_.substr(start, at_ - start);
                ++at_;
                return true;
            }
            if (c < 0x20) return false;
            if (c >= 0x80) {
                const std::size_t length = utf8SequenceLength(text_, at_);
                if (length == 0) return false;
                at_ += length;
            } else if (c == '\\') {
                escaped = true;
                if (!escape()) return false;
            } else {
                ++at_;
            }
        }
        return false;
    }

    // At a backslash.
    bool escape() {
        if (at_ + 1 >= text_.size()) return false;
        if (kShortEscapes.find(text_[at_ + 1]) != std::string_view::npos) {
            at_ += 2;
            return true;
        }
        // "\u00" and two lowercase hex digits naming a control character without a short escape.
        if (at_ + 6 > text_.size() || text_.compare(at_, 4, "\\u00") != 0) return false;
        const char high = text_[at_ + 4];
        const char low = text_[at_ + 5];
        const int lowValue = low >= '0' && low <= '9' ? low - '0' : low >= 'a' && low <= 'f' ? low - 'a' + 10 : -1;
        if ((high != '0' && high != '1') || lowValue < 0) return false;
        const char value = static_cast<char>((high - '0') * 16 + lowValue);
        if (kShortEscaped.find(value) != std::string_view::npos) return false;
        at_ += 6;
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<std::vector<WrittenEntry>> writtenEntries(std::string_view text) {
    return EntryReader(text).entries();
}

AIActivityRecord writtenRecord(const WrittenEntry& entry) {
    std::optional<AIActivityRecord> record = EntryReader(entry.text).entryRecord();
    if (!record) throw DecodingError("not an entry as the activity file's encoder writes it");
    return std::move(*record);
}

}  // namespace tavlo::activity
