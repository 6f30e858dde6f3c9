/*
 * Turns numbers into text without using the locale. Two methods carry the work: shortestText()
 * takes the fewest digits that round-trip and lays them out as plain or exponent form, while
 * fixed() expands the double exactly and rounds the decimal text itself. grouped0() adds commas to
 * the output of fixed(), and the two share the names for NaN and infinities.
 */
#include "engine/platform/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace eng {

namespace {

std::string nonFiniteText(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// Shortest round-trip digits of v ("d.ddde±XX") turned into the default text form.
template <class F>
std::string shortestText(F v) {
    if (!std::isfinite(v)) return nonFiniteText(static_cast<double>(v));
    // Also true for negative zero, which therefore loses its sign.
    if (v == 0) return "0";
    char buf[64];
    // Scientific form gives digits and exponent separately: 1234.5 becomes "1.2345e+03", so digits
    // is "12345" and exponent is 3.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));

    const bool negative = sci.front() == '-';
    const size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0)))
        if (c != '.') digits += c;
    int exponent = 0;
    const std::string_view expText = sci.substr(ePos + 1);
    // from_chars accepts a minus sign but not a plus, so the plus is stepped over.
    std::from_chars(expText.data() + (expText.front() == '+' ? 1 : 0), expText.data() + expText.size(),
                    exponent);

    std::string out = negative ? "-" : "";
    // Plain form covers exponents -5 to 14: 0.00001 stays "0.00001", while 0.000001 becomes
    // "1E-06" and 1e15 becomes "1E+15". The exponent has at least two digits.
    if (exponent >= 15 || exponent < -5) {
        out += digits[0];
        if (digits.size() > 1) out += '.' + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        const int mag = std::abs(exponent);
        if (mag < 10) out += '0';
        out += std::to_string(mag);
        return out;
    }
    if (exponent < 0) {
        out += "0.";
        // For 0.00125 the digits are "125" and the exponent is -3, so two zeros go in after the
        // point.
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    // 1200 has digits "12" and exponent 3, so four integer digits are needed and two zeros are
    // added; 1234.5 has more digits than that and gets a point after the fourth.
    const size_t intDigits = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= intDigits) {
        out += digits;
        out.append(intDigits - digits.size(), '0');
    } else {
        out += digits.substr(0, intDigits);
        out += '.';
        out += digits.substr(intDigits);
    }
    return out;
}

// Adds one unit in the last place of an ASCII digit string, growing it on carry ("999" -> "1000").
void incrementDigits(std::string& d) {
    for (size_t i = d.size(); i-- > 0;) {
        if (d[i] == '.') continue;
        if (d[i] != '9') {
            ++d[i];
            return;
        }
        d[i] = '0';
    }
    // Reached only when every digit was a 9 and is now 0.
    d.insert(d.begin(), '1');
}

}  // namespace

std::string defaultText(float value) {
    return shortestText(value);
}
std::string defaultText(double value) {
    return shortestText(value);
}

// Rounds halves away from zero, judged on the exact binary value: 2.5 with no decimals gives "3",
// but 1.005 with two gives "1.00", because the nearest double lies just below 1.005.
std::string fixed(double value, int decimals) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    decimals = std::clamp(decimals, 0, 99);
    const bool negative = std::signbit(value);
    const double mag = std::fabs(value);

    // A double is m * 2^(e-53); its exact decimal expansion has as many fractional digits as it has fraction
    // bits.
    int e = 0;
    std::frexp(mag, &e);
    // For 2.5, frexp gives e = 2, so 51 digits are asked for, more than enough to be exact. The
    // cap of 1074 is what the smallest subnormal needs.
    const int exactDigits = mag == 0 ? 0 : std::clamp(53 - e, 0, 1074);
    // At most 309 integer digits, or "0." and 1074 fraction digits.
    char buf[1400];
    const auto res = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::fixed, exactDigits);
    const std::string_view text(buf, static_cast<size_t>(res.ptr - buf));

    const size_t dot = text.find('.');
    const std::string_view intPart = text.substr(0, dot);
    std::string frac(dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1, decimals + 1));
    // The expansion is exact, so the first dropped digit alone decides: 5 or more rounds the magnitude up.
    const bool roundUp =
        frac.size() > static_cast<size_t>(decimals) && frac[static_cast<size_t>(decimals)] >= '5';
    // Cuts off the deciding digit, or pads with zeros when the expansion was shorter than asked.
    frac.resize(static_cast<size_t>(decimals), '0');

    std::string out(intPart);
    if (decimals > 0) {
        out += '.';
        out += frac;
    }
    // Runs on the joined text so that a carry can cross the point: 9.96875 with one decimal goes
    // from "9.9" to "10.0".
    if (roundUp) incrementDigits(out);
    // A small negative that rounds to nothing drops its sign: -0.004 with two decimals gives
    // "0.00".
    const bool allZero = std::all_of(out.begin(), out.end(), [](char c) { return c == '0' || c == '.'; });
    return negative && !allZero ? '-' + out : out;
}

std::string grouped0(double value) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    std::string digits = fixed(value, 0);
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative) digits.erase(0, 1);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one
        // before the 2 and one before the 5. The sign is taken off first so that it does not count
        // as a digit.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? '-' + out : out;
}

double roundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    double whole = 0;
    const double frac = std::modf(value, &whole);
    if (std::fabs(frac) != 0.5) return std::round(value);
    // Only exact halves get here. Halving first makes the result even: 2.5 gives 2 * round(1.25) =
    // 2, and 3.5 gives 2 * round(1.75) = 4.
    return 2.0 * std::round(value / 2.0);
}

// Bytes outside a to z pass through unchanged, so multi-byte UTF-8 characters stay intact.
std::string toUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace eng
