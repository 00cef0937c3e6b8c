#include "activity/JsonFields.h"

#include <cstdint>

#include "activity/JsonText.h"

namespace tavlo::activity {
namespace {

std::string quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void appendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Walks one JSON document byte by byte. Nesting is kept on a stack of its own,
// not the call stack, so no depth of input can overflow it.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {
        if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
    }

    std::vector<JsonMember> topLevelMembers(std::span<const std::string_view> keys, std::string_view what) {
        std::vector<JsonMember> members(keys.size());
        skipSpace();
        if (at_ < text_.size() && text_[at_] == '{') {
            ++at_;
            skipSpace();
            if (!take('}')) {
                std::string key;
                do {
                    skipSpace();
                    key.clear();
                    memberName(key);
                    member(find(keys, key, members));
                    skipSpace();
                } while (take(','));
                if (!take('}')) fail("expected ',' or '}'");
            }
            end();
            return members;
        }
        value();
        end();
        throw DecodingError(std::string(what) + " is not a JSON object");
    }

private:
    [[noreturn]] void fail(std::string_view reason) const {
        throw DecodingError("malformed JSON at byte " + std::to_string(at_) + ": " + std::string(reason));
    }

    void skipSpace() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
            ++at_;
    }

    bool take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    void end() {
        skipSpace();
        if (at_ != text_.size()) fail("more after the document");
    }

    static JsonMember* find(std::span<const std::string_view> keys, std::string_view key,
                            std::vector<JsonMember>& members) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == key) return &members[i];
        }
        return nullptr;
    }

    // `"<name>"` and the colon after it.
    void memberName(std::string& name) {
        if (!take('"')) fail("expected a member name");
        string(&name);
        skipSpace();
        if (!take(':')) fail("expected ':'");
    }

    // A member's value, kept in `kept` when it is one asked for.
    void member(JsonMember* kept) {
        skipSpace();
        if (!kept) return value();
        kept->text.clear();
        if (take('"')) {
            kept->kind = JsonMember::Kind::string;
            return string(&kept->text);
        }
        kept->kind = text_.substr(at_).starts_with("null") ? JsonMember::Kind::null : JsonMember::Kind::other;
        value();
    }

    // Any value, containers to their end.
    void value() {
        std::string open;  // '{' or '[' for each container the value is inside
        for (;;) {
            skipSpace();
            if (take('{')) {
                skipSpace();
                if (!take('}')) {
                    open += '{';
                    std::string name;
                    memberName(name);
                    continue;
                }
            } else if (take('[')) {
                skipSpace();
                if (!take(']')) {
                    open += '[';
                    continue;
                }
            } else {
                scalar();
            }
            // After a value: close containers, or go on to the next value in one.
            for (;;) {
                if (open.empty()) return;
                skipSpace();
                if (take(',')) {
                    if (open.back() == '{') {
                        skipSpace();
                        std::string name;
                        memberName(name);
                    }
                    break;
                }
                if (!take(open.back() == '{' ? '}' : ']'))
                    fail(open.back() == '{' ? "expected ',' or '}'" : "expected ',' or ']'");
                open.pop_back();
            }
        }
    }

    void scalar() {
        if (take('"')) return string(nullptr);
        for (const std::string_view literal :
             {std::string_view("true"), std::string_view("false"), std::string_view("null")}) {
            if (text_.substr(at_).starts_with(literal)) {
                at_ += literal.size();
                return;
            }
        }
        number();
    }

    void number() {
        take('-');
        if (take('0')) {
        } else if (at_ < text_.size() && isDigit(text_[at_])) {
            digits();
        } else {
            fail("expected a value");
        }
        if (take('.')) {
            if (at_ >= text_.size() || !isDigit(text_[at_])) fail("expected a digit after '.'");
            digits();
        }
        if (take('e') || take('E')) {
            if (!take('+')) take('-');
            if (at_ >= text_.size() || !isDigit(text_[at_])) fail("expected a digit in the exponent");
            digits();
        }
    }

    void digits() {
        while (at_ < text_.size() && isDigit(text_[at_])) ++at_;
    }

    // After the opening quote, to after the closing one; the text goes to `out` when given.
    void string(std::string* out) {
        for (;;) {
            const std::size_t run = at_;
            while (at_ < text_.size()) {
                const auto c = static_cast<unsigned char>(text_[at_]);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++at_;
            }
            if (out) out->append(text_.substr(run, at_ - run));
            if (at_ >= text_.size()) fail("a string without its closing quote");
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                ++at_;
                return;
            }
            if (c < 0x20) fail("a control character in a string");
            if (c == '\\') {
                escape(out);
                continue;
            }
            const std::size_t length = utf8SequenceLength(text_, at_);
            if (length == 0) fail("bytes that are not UTF-8");
            if (out) out->append(text_.substr(at_, length));
            at_ += length;
        }
    }

    // At a backslash.
    void escape(std::string* out) {
        ++at_;
        if (at_ >= text_.size()) fail("a string without its closing quote");
        const char c = text_[at_++];
        char plain;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                plain = c;
                break;
            case 'b':
                plain = '\b';
                break;
            case 'f':
                plain = '\f';
                break;
            case 'n':
                plain = '\n';
                break;
            case 'r':
                plain = '\r';
                break;
            case 't':
                plain = '\t';
                break;
            case 'u': {
                std::uint32_t codePoint = unit();
                if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) fail("a low surrogate without a high one");
                if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
                    if (!text_.substr(at_).starts_with("\\u")) fail("a high surrogate without a low one");
                    at_ += 2;
                    const std::uint32_t low = unit();
                    if (low < 0xDC00 || low > 0xDFFF) fail("a high surrogate without a low one");
                    codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
                }
                if (out) appendUtf8(*out, codePoint);
                return;
            }
            default:
                fail("an unknown escape");
        }
        if (out) *out += plain;
    }

    // The four hex digits after "\u".
    std::uint32_t unit() {
        if (text_.size() - at_ < 4) fail("an escape cut short");
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexValue(text_[at_++]);
            if (digit < 0) fail("a \\u escape without four hex digits");
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        return value;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::vector<JsonMember> topLevelMembers(std::string_view text, std::span<const std::string_view> keys,
                                        std::string_view what) {
    return JsonReader(text).topLevelMembers(keys, what);
}

std::string requiredString(JsonMember member, std::string_view key) {
    switch (member.kind) {
        case JsonMember::Kind::missing:
            throw DecodingError("missing key " + quoted(key));
        case JsonMember::Kind::null:
            throw DecodingError("key " + quoted(key) + " is null");
        case JsonMember::Kind::other:
            throw DecodingError("key " + quoted(key) + " is not a string");
        case JsonMember::Kind::string:
            break;
    }
    return std::move(member.text);
}

std::optional<std::string> optionalString(JsonMember member, std::string_view key) {
    if (member.kind == JsonMember::Kind::missing || member.kind == JsonMember::Kind::null) return std::nullopt;
    return requiredString(std::move(member), key);
}

}  // namespace tavlo::activity
