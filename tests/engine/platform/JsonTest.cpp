/*
 * Pins down the JSON helpers: how floats are written so that they read back unchanged, how objects
 * are dumped, how parse failures are reported, and how typed fields are read over existing
 * defaults. Float tests send values through a real dump and parse, so writer and reader are
 * checked together. The reading tests start from a record with known defaults, which makes an
 * untouched field visible.
 */
#include "engine/platform/Json.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include <ostream>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"

namespace eng {
namespace {

struct FloatCase {
    float value;
    const char* dumped;
};
// Lets the test framework print a failing parameter as its text; without it the struct would be
// shown as raw bytes.
std::ostream& operator<<(std::ostream& o, const FloatCase& c) {
    return o << c.dumped;
}

class JsonFloatForm : public testing::TestWithParam<FloatCase> {};

TEST_P(JsonFloatForm, DumpsShortestDecimalAndReadsBackTheSameBits) {
    const FloatCase c = GetParam();
    Json j = Json::object();
    putFloat(j, "v", c.value);
    // Widened to double, 0.1f would print as 0.10000000149011612. Expecting "0.1" means the digits
    // are chosen for the precision of a float.
    EXPECT_EQ(dumpCompact(j), std::string("{\"v\":") + c.dumped + "}");

    const float back = Json::parse(dumpCompact(j))["v"].get<float>();
    // Compares bits because == would accept -0.0 for 0.0.
    EXPECT_EQ(std::memcmp(&back, &c.value, sizeof back), 0) << back;
    EXPECT_TRUE(Json::parse(dumpCompact(j))["v"].is_number_float()) << "an integral float must stay a float";
}

INSTANTIATE_TEST_SUITE_P(Table, JsonFloatForm,
                         testing::Values(FloatCase{0.1f, "0.1"}, FloatCase{1.0f, "1.0"},
                                         FloatCase{2.5f, "2.5"}, FloatCase{1e-7f, "1e-07"},
                                         FloatCase{3.4e38f, "3.4e+38"}, FloatCase{16777216.0f, "16777216.0"},
                                         FloatCase{-0.3f, "-0.3"}, FloatCase{123456.79f, "123456.79"},
                                         FloatCase{0.0f, "0.0"}));

TEST(JsonFloat, ExtremeFloatsRoundTripBitForBit) {
    // These values sit at the edges: the largest float, the smallest normal and subnormal ones,
    // and the neighbour of 1, which too few digits would turn into 1. 16777217 is 2^24 + 1 and has
    // no float of its own, so the literal is already rounded to 16777216.
    const std::vector<float> values = {std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::nextafter(1.0f, 2.0f),
                                       1.0f / 3.0f,
                                       16777217.0f,
                                       9.999999e-6f};
    for (float v : values) {
        const float back = Json::parse(dumpCompact(jsonFloat(v))).get<float>();
        // None of the values is zero or NaN, so equal values here also mean equal bits.
        EXPECT_EQ(back, v) << dumpCompact(jsonFloat(v));
    }
}

TEST(JsonFloat, NonFiniteIsWrittenAsZero) {
    Json j = Json::object();
    putFloat(j, "nan", std::numeric_limits<float>::quiet_NaN());
    putFloat(j, "inf", std::numeric_limits<float>::infinity());
    putFloat(j, "ninf", -std::numeric_limits<float>::infinity());
    // JSON has no notation for NaN or infinity. The keys stay in place, and negative infinity
    // loses its sign too.
    EXPECT_EQ(dumpCompact(j), R"({"nan":0.0,"inf":0.0,"ninf":0.0})");
}

// The warning is once per process, so it is counted in a freshly started copy of this test program.
TEST(JsonFloat, NonFiniteWarnsOncePerProcess) {
    // The "fast" style forks, and the child would inherit a warning already used up by the test
    // before this one; "threadsafe" starts the program anew.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Expectations failing in the child would not reach the parent, so the verdict travels as the
    // exit code. It is 0 when one warning mentions NaN and no other line was logged, which means
    // the infinity and the second NaN stayed silent.
    EXPECT_EXIT(
        {
            Log::Capture capture;
            jsonFloat(std::numeric_limits<float>::quiet_NaN());
            jsonFloat(std::numeric_limits<float>::infinity());
            jsonFloat(std::numeric_limits<float>::quiet_NaN());
            const bool once = capture.count(LogLevel::Warning, "NaN") == 1 && capture.lines().size() == 1;
            std::exit(once ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(JsonObject, KeepsInsertionOrderAndDumpsWithoutWhitespace) {
    Json j = Json::object();
    j["zeta"] = 1;
    j["alpha"] = Json::array({1, 2});
    j["mid"] = Json{{"y", true}, {"b", "x y"}};
    EXPECT_EQ(dumpCompact(j), R"({"zeta":1,"alpha":[1,2],"mid":{"y":true,"b":"x y"}})");
    // Order survives a parse too, which a sorted map would lose.
    EXPECT_EQ(dumpCompact(Json::parse(R"({"b":1,"a":2})")), R"({"b":1,"a":2})");
}

TEST(JsonObject, DumpReplacesInvalidUtf8InsteadOfThrowing) {
    Json j = Json::object();
    // The byte 0xff cannot occur in valid UTF-8. The check below asks just for the intact part, so
    // the form of the replacement is left open.
    j["s"] = std::string("ok\xff");
    std::string out;
    EXPECT_NO_THROW(out = dumpCompact(j));
    EXPECT_NE(out.find("ok"), std::string::npos);
}

TEST(JsonParse, ReportsFailureWithMessage) {
    for (const char* bad : {"{\"a\":", "1e400", "{\"HighScore\":72e25185}", "[-1e400]", "\"\\ud800\""}) {
        std::string error;
        EXPECT_FALSE(parseJson(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // The error pointer may be left out, and blanks around the document are accepted.
    ASSERT_TRUE(parseJson(" {\"a\":1} "));
    EXPECT_EQ((*parseJson("{\"a\":1}"))["a"], 1);
}

// A number past the double range is a failure like any syntax error, never an exception.
TEST(JsonParse, NumbersBeyondDoubleRangeAreAFailure) {
    for (const char* text : {R"({"HighScore":72e25185})", "[1e400]", "-1e309"}) {
        std::string error;
        EXPECT_FALSE(parseJson(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // The limit works on one side: 1e308 still fits, and 1e-400, too small for a double, is not a
    // failure.
    ASSERT_TRUE(parseJson("[1e308, 1e-400]"));
}

// The gap between 0 and 7 shows that an enum is read by its numeric value and not by position.
enum class Kind { A = 0, B = 7 };

// Each default differs from the value the matching test reads, so a skipped read cannot pass for a
// successful one.
struct Record {
    int count = 5;
    float ratio = 0.5f;
    double seconds = 1.5;
    bool flag = true;
    std::string name = "keep";
    Kind kind = Kind::A;
    int8_t small = 3;
    unsigned positive = 9;
    std::vector<int> list = {1, 2};
};

TEST(ReadIfPresent, ReadsMatchingTypesAndKeepsEverythingElse) {
    const Json j = Json::parse(R"({"count":12,"ratio":3,"seconds":2.25,"flag":false,"name":"new","kind":7,
        "small":100,"positive":4,"list":[4,5,6]})");
    Record r;
    EXPECT_TRUE(readIfPresent(j, "count", r.count));
    EXPECT_TRUE(readIfPresent(j, "ratio", r.ratio));  // an integer is a fine float
    EXPECT_TRUE(readIfPresent(j, "seconds", r.seconds));
    EXPECT_TRUE(readIfPresent(j, "flag", r.flag));
    EXPECT_TRUE(readIfPresent(j, "name", r.name));
    EXPECT_TRUE(readIfPresent(j, "kind", r.kind));
    EXPECT_TRUE(readIfPresent(j, "small", r.small));
    EXPECT_TRUE(readIfPresent(j, "positive", r.positive));
    EXPECT_TRUE(readIfPresent(j, "list", r.list));
    EXPECT_EQ(r.count, 12);
    EXPECT_EQ(r.ratio, 3.0f);
    EXPECT_EQ(r.seconds, 2.25);
    EXPECT_FALSE(r.flag);
    EXPECT_EQ(r.name, "new");
    EXPECT_EQ(r.kind, Kind::B);
    EXPECT_EQ(r.small, 100);
    EXPECT_EQ(r.positive, 4u);
    EXPECT_EQ(r.list, (std::vector<int>{4, 5, 6}));
}

TEST(ReadIfPresent, MissingKeysWrongTypesAndOutOfRangeKeepTheDefault) {
    // Each value fails for its own reason. 1e39 is a fine double but exceeds the float maximum of
    // about 3.4e38; 300 does not fit an int8_t and would be cut to 44; -1 would wrap to a huge
    // unsigned number; 1 is not a bool and 1.5 is not an enum value.
    const Json j = Json::parse(R"({"count":"12","ratio":1e39,"seconds":null,"flag":1,"name":3,"kind":1.5,
        "small":300,"positive":-1,"list":[1,"two"]})");
    const Record defaults;
    Record r;
    EXPECT_FALSE(readIfPresent(j, "count", r.count));
    EXPECT_FALSE(readIfPresent(j, "ratio", r.ratio));
    EXPECT_FALSE(readIfPresent(j, "seconds", r.seconds));
    EXPECT_FALSE(readIfPresent(j, "flag", r.flag));
    EXPECT_FALSE(readIfPresent(j, "name", r.name));
    EXPECT_FALSE(readIfPresent(j, "kind", r.kind));
    EXPECT_FALSE(readIfPresent(j, "small", r.small));
    EXPECT_FALSE(readIfPresent(j, "positive", r.positive));
    // The first element is readable and the second is not. The list must still be {1, 2}
    // afterwards, so a half-read result may not reach the target.
    EXPECT_FALSE(readIfPresent(j, "list", r.list));
    EXPECT_FALSE(readIfPresent(j, "absent", r.count));
    // Asking an array for a key is answered with false, not with an exception.
    EXPECT_FALSE(readIfPresent(Json::array({1}), "count", r.count));
    EXPECT_EQ(r.count, defaults.count);
    EXPECT_EQ(r.ratio, defaults.ratio);
    EXPECT_EQ(r.seconds, defaults.seconds);
    EXPECT_EQ(r.flag, defaults.flag);
    EXPECT_EQ(r.name, defaults.name);
    EXPECT_EQ(r.kind, defaults.kind);
    EXPECT_EQ(r.small, defaults.small);
    EXPECT_EQ(r.positive, defaults.positive);
    EXPECT_EQ(r.list, defaults.list);
}

}  // namespace
}  // namespace eng
