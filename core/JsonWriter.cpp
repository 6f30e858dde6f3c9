/*
 * Keeps JSON punctuation correct while text is appended piece by piece. Keys, scalars and opening
 * brackets first pass through separate(), which decides on a comma from a per-level first-element
 * flag and a pending-key flag; closing brackets only step back one level. Callers must pair each
 * begin with its end and follow each key with one value. Floats and doubles share one digit layout
 * routine, and strings are escaped and checked as UTF-8 byte by byte.
 */
#include "core/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace game {
namespace {

// Lays out shortest digits the way the engine's JSON writer does: fixed notation for decimal exponents from
// -4 to 15 (with ".0" on whole numbers), otherwise d.ddde+XX with at least two exponent digits.
template <class F>
void appendShortest(std::string& out, F v) {
    // JSON has no NaN or infinity; 0 keeps the text readable.
    if (!std::isfinite(v)) v = 0;
    // The sign bit is tested rather than v < 0, so negative zero comes out as "-0.0".
    if (std::signbit(v)) {
        out += '-';
        v = -v;
    }
    if (v == 0) {
        out += "0.0";
        return;
    }
    char sci[64];
    // Without a precision argument, to_chars gives the fewest digits that read back to the same
    // value. 1234.5 becomes "1.2345e+03", so digits holds "12345", k is 5, x is 3 and n is 4.
    const auto res = std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific);
    const char* e = static_cast<const char*>(std::memchr(sci, 'e', size_t(res.ptr - sci)));
    char digits[32];
    int k = 0;
    for (const char* p = sci; p < e; ++p)
        if (*p != '.') digits[k++] = *p;
    int x = 0;
    // from_chars accepts a minus sign but rejects a plus, so the plus is stepped over.
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, res.ptr, x);
    const int n = x + 1;  // position of the decimal point relative to the first digit

    // Whole numbers: 1500 has digits "15" and n = 4, so two zeros are padded to give "1500.0".
    if (k <= n && n <= 15) {
        out.append(digits, size_t(k));
        out.append(size_t(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= 15) {
        out.append(digits, size_t(n));
        out += '.';
        out.append(digits + n, size_t(k - n));
    } else if (-4 < n && n <= 0) {
        // 0.00015 has digits "15" and n = -3, giving "0." then "000" then "15".
        out += "0.";
        out.append(size_t(-n), '0');
        out.append(digits, size_t(k));
    } else {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out.append(digits + 1, size_t(k - 1));
        }
        out += 'e';
        int exp = n - 1;
        out += exp < 0 ? '-' : '+';
        if (exp < 0) exp = -exp;
        if (exp < 10) out += '0';
        out += std::to_string(exp);
    }
}

// Length of the well-formed UTF-8 sequence at s[i], or 0 when it is not one.
size_t utf8Length(std::string_view s, size_t i) {
    const auto b = [&](size_t j) { return static_cast<unsigned char>(s[j]); };
    const unsigned char c = b(i);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // This bound must come before the loop, which reads up to len - 1 bytes past i.
    if (len == 0 || i + len > s.size()) return 0;
    for (size_t j = 1; j < len; ++j)
        if ((b(i + j) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points past U+10FFFF are not text.
    if (len == 2 && c < 0xC2) return 0;
    if (len == 3 && ((c == 0xE0 && b(i + 1) < 0xA0) || (c == 0xED && b(i + 1) >= 0xA0))) return 0;
    if (len == 4 && ((c == 0xF0 && b(i + 1) < 0x90) || c > 0xF4 || (c == 0xF4 && b(i + 1) >= 0x90))) return 0;
    return len;
}

}  // namespace

// A value right after its key takes no comma, because key() has already placed the one for the
// whole member.
void JsonWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_[depth_]) out_ += ',';
    first_[depth_] = false;
}

void JsonWriter::beginObject() {
    separate();
    out_ += '{';
    if (depth_ < kMaxDepth) first_[++depth_] = true;
}

void JsonWriter::endObject() {
    out_ += '}';
    if (depth_ > 0) --depth_;
}

void JsonWriter::beginArray() {
    separate();
    out_ += '[';
    if (depth_ < kMaxDepth) first_[++depth_] = true;
}

void JsonWriter::endArray() {
    out_ += ']';
    if (depth_ > 0) --depth_;
}

void JsonWriter::key(std::string_view name) {
    separate();
    out_ += '"';
    out_ += name;
    out_ += "\":";
    afterKey_ = true;
}

void JsonWriter::value(bool v) {
    separate();
    out_ += v ? "true" : "false";
}

void JsonWriter::value(int v) {
    // Widening picks the 64-bit overload, which does the separating; calling separate() here too
    // would add a second comma.
    value(std::int64_t{v});
}

void JsonWriter::value(std::int64_t v) {
    separate();
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, res.ptr);
}

void JsonWriter::value(std::string_view v) {
    separate();
    out_ += '"';
    for (size_t i = 0; i < v.size();) {
        // Unsigned, because with a signed char the bytes from 0x80 up would be negative and pass
        // the control character test below.
        const unsigned char c = static_cast<unsigned char>(v[i]);
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += char(c);
            ++i;
        } else if (c < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            switch (c) {
                case '\b':
                    out_ += "\\b";
                    break;
                case '\f':
                    out_ += "\\f";
                    break;
                case '\n':
                    out_ += "\\n";
                    break;
                case '\r':
                    out_ += "\\r";
                    break;
                case '\t':
                    out_ += "\\t";
                    break;
                default:
                    out_ += "\\u00";
                    out_ += kHex[c >> 4];
                    out_ += kHex[c & 0xF];
            }
            ++i;
        } else if (const size_t len = utf8Length(v, i)) {
            out_.append(v.data() + i, len);
            i += len;
        } else {
            // Only one byte is dropped before scanning resumes, so a valid character after a bad
            // byte survives. A string ending in the cut-off sequence E2 82 yields two replacement
            // characters.
            out_ += "\xEF\xBF\xBD";
            ++i;
        }
    }
    out_ += '"';
}

void JsonWriter::value(float v) {
    separate();
    appendNumber(out_, v);
}

void JsonWriter::value(double v) {
    separate();
    appendNumber(out_, v);
}

void JsonWriter::appendNumber(std::string& out, float v) {
    if (!std::isfinite(v)) return appendShortest(out, 0.0);
    // Through the double nearest the float's shortest decimal, as the engine does: large whole floats then
    // keep all their integer digits ("2092641536.0", not "2092641500.0").
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    double widened = 0;
    // Parsing the short text back makes 0.1f print as "0.1"; a plain cast to double would print
    // "0.10000000149011612".
    std::from_chars(buf, res.ptr, widened);
    appendShortest(out, widened);
}
void JsonWriter::appendNumber(std::string& out, double v) {
    appendShortest(out, v);
}

}  // namespace game
