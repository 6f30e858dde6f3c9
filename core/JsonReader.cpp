/*
 * Reads JSON in one forward pass, with the caller asking for each value in turn and no tree being
 * built. A container is entered, then nextMember or nextElement is called in a loop, and each
 * value must be read or skipped before the next call. Those loops end with false both at the
 * closing bracket and on an error, so the caller checks ok() afterwards, as skipValue does. An
 * error recorded by fail sticks, and later reads return false. finish comes last, to confirm that
 * nothing is left over.
 */
#include "core/JsonReader.h"

#include <charconv>
#include <limits>

namespace game {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes one code point as one to four bytes: 0x20AC takes the third branch and becomes E2 82 AC.
// Surrogate halves must be resolved before the call, as readRawString does.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace

void JsonReader::skipSpace() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
        ++pos_;
    }
}

// Returns false so that a caller can record the error and leave in one statement.
bool JsonReader::fail() {
    failed_ = true;
    return false;
}

bool JsonReader::expect(char c) {
    skipSpace();
    if (pos_ >= text_.size() || text_[pos_] != c) return fail();
    ++pos_;
    return true;
}

// Index 0 stands for the top level and depth_ can reach kMaxDepth, so first_ needs kMaxDepth + 1
// entries.
bool JsonReader::push() {
    if (depth_ >= kMaxDepth) return fail();
    first_[++depth_] = true;
    return true;
}

// Judges by the first character and consumes only white space. A 't' is reported as Bool even if
// "true" does not follow; readBool finds that out.
JsonReader::Type JsonReader::peek() {
    if (failed_) return Type::Invalid;
    skipSpace();
    if (pos_ >= text_.size()) return Type::Invalid;
    switch (text_[pos_]) {
        case '{':
            return Type::Object;
        case '[':
            return Type::Array;
        case '"':
            return Type::String;
        case 't':
        case 'f':
            return Type::Bool;
        case 'n':
            return Type::Null;
        default:
            return text_[pos_] == '-' || isDigit(text_[pos_]) ? Type::Number : Type::Invalid;
    }
}

bool JsonReader::enterObject() {
    if (failed_ || !expect('{')) return false;
    return push();
}

// On true the colon has been consumed and the value is next. The key may point into text_ or into
// keyBuffer_, and the next key with an escape, even one in a nested object, overwrites the buffer;
// copy a key that is needed for longer.
bool JsonReader::nextMember(std::string_view& key) {
    if (failed_) return false;
    skipSpace();
    if (pos_ < text_.size() && text_[pos_] == '}') {
        ++pos_;
        --depth_;
        return false;
    }
    // A comma is required before every member but the first. A quote must follow it, so {"a":1,}
    // fails.
    if (!first_[depth_] && !expect(',')) return false;
    first_[depth_] = false;
    skipSpace();
    if (pos_ >= text_.size() || text_[pos_] != '"') return fail();
    // Keys without escapes are used in place.
    const size_t start = pos_ + 1;
    // The scan stops at a quote, a backslash, a control character or the end of the text. Unless
    // it is a quote, readRawString starts again from the opening quote, since pos_ has not moved,
    // and decodes the key or fails.
    size_t close = start;
    while (close < text_.size() && text_[close] != '"' && text_[close] != '\\' &&
           static_cast<unsigned char>(text_[close]) >= 0x20)
        ++close;
    if (close < text_.size() && text_[close] == '"') {
        key = text_.substr(start, close - start);
        pos_ = close + 1;
    } else {
        keyBuffer_.clear();
        if (!readRawString(keyBuffer_)) return false;
        key = keyBuffer_;
    }
    return expect(':');
}

bool JsonReader::enterArray() {
    if (failed_ || !expect('[')) return false;
    return push();
}

bool JsonReader::nextElement() {
    if (failed_) return false;
    skipSpace();
    if (pos_ < text_.size() && text_[pos_] == ']') {
        ++pos_;
        --depth_;
        return false;
    }
    // After a comma this returns true without looking further. In [1,] it is the caller's read of
    // the missing element that fails.
    if (!first_[depth_] && !expect(',')) return false;
    first_[depth_] = false;
    return true;
}

bool JsonReader::readString(std::string& out) {
    if (failed_) return false;
    skipSpace();
    // The old content goes first, so on failure the string holds just the part decoded so far.
    out.clear();
    return readRawString(out);
}

bool JsonReader::readRawString(std::string& out) {
    if (pos_ >= text_.size() || text_[pos_] != '"') return fail();
    ++pos_;
    while (pos_ < text_.size()) {
        const char c = text_[pos_++];
        if (c == '"') return true;
        // JSON allows control characters in a string only as escapes, so a raw line break is an
        // error.
        if (static_cast<unsigned char>(c) < 0x20) return fail();
        if (c != '\\') {
            out += c;
            continue;
        }
        if (pos_ >= text_.size()) return fail();
        const char e = text_[pos_++];
        switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                // Moves pos_ only after four good digits, and leaves it where the second half of a
                // pair would begin.
                auto hex4 = [&](uint32_t& v) {
                    if (pos_ + 4 > text_.size()) return false;
                    v = 0;
                    for (int i = 0; i < 4; ++i) {
                        const int h = hexValue(text_[pos_ + size_t(i)]);
                        if (h < 0) return false;
                        v = v * 16 + uint32_t(h);
                    }
                    pos_ += 4;
                    return true;
                };
                uint32_t cp = 0;
                if (!hex4(cp)) return fail();
                // Code points above 0xFFFF are written as two escapes, and the second must follow
                // at once. D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    uint32_t low = 0;
                    if (pos_ + 2 > text_.size() || text_[pos_] != '\\' || text_[pos_ + 1] != 'u')
                        return fail();
                    pos_ += 2;
                    if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return fail();
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    // A second half with no first half before it is not a character.
                    return fail();
                }
                appendUtf8(out, cp);
                break;
            }
            default:
                return fail();
        }
    }
    // The text ended before the closing quote.
    return fail();
}

// Checks the JSON number grammar without moving pos_. This is needed because from_chars also
// accepts words such as "inf". In 01 the number ends after the 0, and the left-over 1 makes the
// next expect or finish fail.
bool JsonReader::scanNumber(size_t& end, bool& integer) {
    size_t p = pos_;
    const size_t n = text_.size();
    if (p < n && text_[p] == '-') ++p;
    if (p >= n) return false;
    if (text_[p] == '0') {
        ++p;
    } else if (isDigit(text_[p])) {
        while (p < n && isDigit(text_[p])) ++p;
    } else {
        return false;
    }
    // Tells how the number is written, not its value: 1.0 and 1e2 both count as not integer.
    integer = true;
    if (p < n && text_[p] == '.') {
        integer = false;
        ++p;
        if (p >= n || !isDigit(text_[p])) return false;
        while (p < n && isDigit(text_[p])) ++p;
    }
    if (p < n && (text_[p] == 'e' || text_[p] == 'E')) {
        integer = false;
        ++p;
        if (p < n && (text_[p] == '+' || text_[p] == '-')) ++p;
        if (p >= n || !isDigit(text_[p])) return false;
        while (p < n && isDigit(text_[p])) ++p;
    }
    end = p;
    return true;
}

bool JsonReader::readNumber(Number& out) {
    if (failed_) return false;
    skipSpace();
    size_t end = 0;
    bool integer = false;
    if (!scanNumber(end, integer)) return fail();
    const char* first = text_.data() + pos_;
    const char* last = text_.data() + end;
    out = Number{};
    out.integer = integer;
    // A double is exact for whole numbers only up to 2^53, so integers are also read as int64.
    // 9223372036854775808 is one too large: fitsInt64 becomes false and only the approximate value
    // is usable.
    if (integer) {
        const auto r = std::from_chars(first, last, out.asInt64);
        out.fitsInt64 = r.ec == std::errc();
    }
    const auto r = std::from_chars(first, last, out.value);
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond double range: a negative exponent means too small to matter, anything else too big.
        const std::string_view token(first, size_t(last - first));
        const size_t e = token.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < token.size() && token[e + 1] == '-';
        const double magnitude = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        out.value = token[0] == '-' ? -magnitude : magnitude;
    } else if (r.ec != std::errc()) {
        return fail();
    }
    // Moves on only after success, so a failed read leaves pos_ at the start of the number.
    pos_ = end;
    return true;
}

bool JsonReader::readBool(bool& out) {
    if (failed_) return false;
    skipSpace();
    // Only the prefix is compared. In "truex" the x stays unread, and the next expect or finish
    // rejects it.
    const std::string_view rest = text_.substr(pos_);
    if (rest.starts_with("true")) {
        out = true;
        pos_ += 4;
        return true;
    }
    if (rest.starts_with("false")) {
        out = false;
        pos_ += 5;
        return true;
    }
    return fail();
}

bool JsonReader::skipValue() {
    return skipValue(0);
}

// Skipping goes through the same readers as normal reading, so a skipped value must be well-formed
// too. The depth limit bounds the recursion, and with it the stack, on deeply nested text.
bool JsonReader::skipValue(int depth) {
    if (depth > kMaxDepth) return fail();
    switch (peek()) {
        case Type::Object: {
            if (!enterObject()) return false;
            std::string_view key;
            while (nextMember(key))
                if (!skipValue(depth + 1)) return false;
            // The loop also ends when nextMember fails, so its false alone does not prove that the
            // object was closed.
            return ok();
        }
        case Type::Array:
            if (!enterArray()) return false;
            while (nextElement())
                if (!skipValue(depth + 1)) return false;
            return ok();
        case Type::String: {
            std::string scratch;
            // The string is decoded and thrown away, so that bad escapes are still noticed.
            return readString(scratch);
        }
        case Type::Number: {
            Number n;
            return readNumber(n);
        }
        case Type::Bool: {
            bool b = false;
            return readBool(b);
        }
        case Type::Null:
            if (text_.substr(pos_).starts_with("null")) {
                pos_ += 4;
                return true;
            }
            return fail();
        case Type::Invalid:
            break;
    }
    return fail();
}

bool JsonReader::finish() {
    if (failed_) return false;
    skipSpace();
    // Only white space may follow the value, and every container must be closed. A left-over
    // character gives false here without marking the reader as failed.
    return pos_ == text_.size() && depth_ == 0;
}

}  // namespace game
