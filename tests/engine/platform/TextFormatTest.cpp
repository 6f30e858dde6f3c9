/*
 * Pins the exact text produced for numbers, along with half-even rounding and ASCII upper-casing.
 * Most cases sit in tables of an input and its expected text, which parameterized tests run row by
 * row; the stream operators let GoogleTest name a failing row readably. The rows gather around the
 * edges: rounding ties, carries into a new digit, negative zero, the switch to exponents, and
 * non-finite values. A last test repeats some of the calls under a different global locale to show
 * that it has no influence.
 */
#include "engine/platform/TextFormat.h"

#include <cmath>
#include <limits>
#include <locale>

#include <ostream>

#include <gtest/gtest.h>

namespace eng {
namespace {

constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
constexpr float kInff = std::numeric_limits<float>::infinity();

struct FloatText {
    float value;
    const char* text;
};
std::ostream& operator<<(std::ostream& o, const FloatText& c) {
    return o << c.text;
}

class DefaultTextFloat : public testing::TestWithParam<FloatText> {};

TEST_P(DefaultTextFloat, MatchesTable) {
    EXPECT_EQ(defaultText(GetParam().value), GetParam().text);
}

// Plain digits are used up to 1e14 and down to 1e-5; beyond that, 1e15 and 1.5e-6 switch to an
// exponent with a sign and at least two digits. Negative zero loses its sign. Digits are just
// enough to identify the float, so 0.1f gives "0.1".
INSTANTIATE_TEST_SUITE_P(Table, DefaultTextFloat,
                         testing::Values(FloatText{2.5f, "2.5"}, FloatText{40.0f, "40"},
                                         FloatText{-3.0f, "-3"}, FloatText{0.1f, "0.1"}, FloatText{0.0f, "0"},
                                         FloatText{-0.0f, "0"}, FloatText{1234.5f, "1234.5"},
                                         FloatText{16777216.0f, "16777216"}, FloatText{123456.7f, "123456.7"},
                                         FloatText{1e14f, "100000000000000"}, FloatText{1e15f, "1E+15"},
                                         FloatText{3.4e38f, "3.4E+38"}, FloatText{-2.5e20f, "-2.5E+20"},
                                         FloatText{1e-5f, "0.00001"}, FloatText{1.5e-6f, "1.5E-06"},
                                         FloatText{1e-7f, "1E-07"}, FloatText{0.000123f, "0.000123"},
                                         FloatText{kNaNf, "NaN"}, FloatText{kInff, "Infinity"},
                                         FloatText{-kInff, "-Infinity"}));

struct DoubleText {
    double value;
    const char* text;
};
std::ostream& operator<<(std::ostream& o, const DoubleText& c) {
    return o << c.text;
}

class DefaultTextDouble : public testing::TestWithParam<DoubleText> {};

TEST_P(DefaultTextDouble, MatchesTable) {
    EXPECT_EQ(defaultText(GetParam().value), GetParam().text);
}

// The 0.1f row is widened to double before formatting, so it shows the float's rounding error:
// 0.10000000149011612. Converting a float to double before calling defaultText therefore changes
// the text.
INSTANTIATE_TEST_SUITE_P(Table, DefaultTextDouble,
                         testing::Values(DoubleText{0.1, "0.1"}, DoubleText{2.5, "2.5"},
                                         DoubleText{40.0, "40"}, DoubleText{1.0 / 3.0, "0.3333333333333333"},
                                         DoubleText{999999999999999.0, "999999999999999"},
                                         DoubleText{1e15, "1E+15"}, DoubleText{-1e300, "-1E+300"},
                                         DoubleText{1e-5, "0.00001"}, DoubleText{9.5e-6, "9.5E-06"},
                                         DoubleText{0.1f, "0.10000000149011612"},
                                         DoubleText{-7.25, "-7.25"}));

// The decimals field is the exact number of digits after the point, zeros included: 7.0 with 3
// gives "7.000".
struct FixedCase {
    double value;
    int decimals;
    const char* text;
};
std::ostream& operator<<(std::ostream& o, const FixedCase& c) {
    return o << c.text;
}

class Fixed : public testing::TestWithParam<FixedCase> {};

TEST_P(Fixed, RoundsTheExactValueHalfAwayFromZero) {
    EXPECT_EQ(fixed(GetParam().value, GetParam().decimals), GetParam().text);
}

// Rounding can add a digit in front, as 9.96 becomes "10.0", and can reach zero, where the minus
// sign is dropped, as with -0.04. The 1e20 row is larger than a 64-bit integer can hold, so
// formatting through one would fail.
INSTANTIATE_TEST_SUITE_P(
    Table, Fixed,
    testing::Values(FixedCase{0.0, 1, "0.0"}, FixedCase{12.34, 1, "12.3"}, FixedCase{12.36, 1, "12.4"},
                    // exact binary ties go away from zero
                    FixedCase{0.25, 1, "0.3"}, FixedCase{-0.25, 1, "-0.3"}, FixedCase{2.5, 0, "3"},
                    FixedCase{-2.5, 0, "-3"},
                    // 0.35 and 1.005 are stored just below the tie, so they round down
                    FixedCase{0.35, 1, "0.3"}, FixedCase{1.005, 2, "1.00"}, FixedCase{9.96, 1, "10.0"},
                    FixedCase{999.95, 1, "1000.0"}, FixedCase{-0.04, 1, "0.0"}, FixedCase{-0.0, 1, "0.0"},
                    FixedCase{7.0, 3, "7.000"}, FixedCase{123.456, 2, "123.46"},
                    FixedCase{1e20, 0, "100000000000000000000"}, FixedCase{5e-324, 2, "0.00"},
                    FixedCase{std::nan(""), 1, "NaN"}, FixedCase{-HUGE_VAL, 1, "-Infinity"}));

struct GroupedCase {
    double value;
    const char* text;
};
std::ostream& operator<<(std::ostream& o, const GroupedCase& c) {
    return o << c.text;
}

class Grouped0 : public testing::TestWithParam<GroupedCase> {};

TEST_P(Grouped0, GroupsThousandsWithoutDecimals) {
    EXPECT_EQ(grouped0(GetParam().value), GetParam().text);
}

// Rounding has to come before grouping: 999999.5 has six whole digits but becomes 1000000, which
// needs two separators. The sign must not count as a digit, or -100000 would get a comma right
// after the minus. Ties go away from zero, so -1234.5 gives "-1,235". Unlike defaultText, 1e15 is
// written out in full.
INSTANTIATE_TEST_SUITE_P(Table, Grouped0,
                         testing::Values(GroupedCase{0, "0"}, GroupedCase{999, "999"},
                                         GroupedCase{1000, "1,000"}, GroupedCase{1234567, "1,234,567"},
                                         GroupedCase{-1234.5, "-1,235"}, GroupedCase{1234.4, "1,234"},
                                         GroupedCase{-0.4, "0"}, GroupedCase{999999.5, "1,000,000"},
                                         GroupedCase{12345.5, "12,346"}, GroupedCase{-100000, "-100,000"},
                                         GroupedCase{1e15, "1,000,000,000,000,000"},
                                         GroupedCase{HUGE_VAL, "Infinity"}));

// 4503599627370497 is 2^52 + 1, where neighbouring doubles are 1 apart, so it must come back
// unchanged; adding 0.5 and flooring would give an even neighbour instead. The nextafter row is
// the smallest double above 2.5, so it is no longer a tie and goes up to 3.
TEST(RoundHalfEven, TiesGoToEvenOthersToNearest) {
    const std::pair<double, double> cases[] = {{2.5, 2},
                                               {3.5, 4},
                                               {-2.5, -2},
                                               {-3.5, -4},
                                               {0.5, 0},
                                               {1.5, 2},
                                               {2.4, 2},
                                               {2.6, 3},
                                               {-2.6, -3},
                                               {-0.4, -0},
                                               {1e300, 1e300},
                                               {4503599627370497.0, 4503599627370497.0},
                                               {std::nextafter(2.5, 3.0), 3}};
    for (const auto& [in, out] : cases) EXPECT_EQ(roundHalfEven(in), out) << in;
}

// Only bytes for a to z change, so multi-byte characters stay intact. Markup gets no special
// treatment: tag names are upper-cased with the text.
TEST(ToUpperAscii, ChangesOnlyAsciiLetters) {
    EXPECT_EQ(toUpperAscii("tap boost x2"), "TAP BOOST X2");
    EXPECT_EQ(toUpperAscii("\xc3\xa9t\xc3\xa9"), "\xc3\xa9T\xc3\xa9");  // UTF-8 bytes pass through
    EXPECT_EQ(toUpperAscii("<size=40>k</size>"), "<SIZE=40>K</SIZE>");
}

// A comma-decimal, dot-grouping number format, as several device languages use.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds a byte of value 3, not the character '3', and means groups of three digits.
    std::string do_grouping() const override { return "\3"; }
};

TEST(TextFormat, IgnoresTheGlobalLocale) {
    // The locale takes ownership of the new facet and deletes it with the last locale that uses
    // it. The texts are made while this locale is in force and compared after the old one is back,
    // so GoogleTest's own output is unaffected. A stream following the global locale would write
    // 2.5 as "2,5".
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::string a = defaultText(2.5f), b = fixed(12.34, 1), c = grouped0(1234567.0),
                      d = defaultText(1.5e-6);
    std::locale::global(previous);
    EXPECT_EQ(a, "2.5");
    EXPECT_EQ(b, "12.3");
    EXPECT_EQ(c, "1,234,567");
    EXPECT_EQ(d, "1.5E-06");
}

}  // namespace
}  // namespace eng
