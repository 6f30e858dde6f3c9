/*
 * Pins how a Curve is evaluated and how it is read from JSON. Keys are written as time, value, in
 * tangent, out tangent, and the value between two keys comes from Hermite interpolation with
 * tangents scaled by the interval. A table of hand-computed points covers empty, single-key,
 * clamped and stepped curves, and separate tests cover exactness on a line and the slopes on both
 * sides of a key. The JSON tests then check that the accepted forms give the same curve and that
 * bad data raises an error naming the place.
 */
#include "engine/tween/Curve.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace eng {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct CurveCase {
    const char* name;
    Curve curve;
    float t;
    float expected;
};

// GoogleTest finds this through the namespace of CurveCase and uses it to print the parameter, so
// it has to stay beside the struct.
void PrintTo(const CurveCase& c, std::ostream* os) {
    *os << c.name << " at t=" << c.t;
}

class CurveEvaluate : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluate, MatchesHandComputedValue) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve.evaluate(c.t), c.expected, 1e-6f) << c.name << " at t=" << c.t;
}

// With both tangents equal to the slope, the cubic terms cancel and the result is t itself.
const Curve kLine{{{0, 0, 1, 1}, {1, 1, 1, 1}}};
// Flat tangents give 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, the value in the
// table.
const Curve kSmooth{{{0, 0, 0, 0}, {1, 1, 0, 0}}};
// Out tangent 2 over an interval of 2: the Hermite tangent is 4, giving 2.5 at the middle (2.25 if unscaled).
const Curve kWide{{{0, 0, 0, 2}, {2, 4, 0, 0}}};
// The intervals are 1 and 2 long, so time 2 is halfway through the second one and gives 5 on the
// way from 10 to 0.
const Curve kThree{{{0, 0, 0, 0}, {1, 10, 0, 0}, {3, 0, 0, 0}}};
// An infinite out tangent holds the left value for the whole interval, then jumps to 2 exactly at
// the right key.
const Curve kStep{{{0, 1, 0, kInf}, {1, 2, 0, 0}}};

// Outside the keys the nearest end value holds and tangents are not extended: the single key with
// slope 1 still gives 5 at both -1 and 9. An empty curve gives 0.
INSTANTIATE_TEST_SUITE_P(Table, CurveEvaluate,
                         ::testing::Values(CurveCase{"empty", Curve{}, 0.5f, 0.f},
                                           CurveCase{"one key before", Curve{{{2, 5, 1, 1}}}, -1.f, 5.f},
                                           CurveCase{"one key after", Curve{{{2, 5, 1, 1}}}, 9.f, 5.f},
                                           CurveCase{"line start", kLine, 0.f, 0.f},
                                           CurveCase{"line quarter", kLine, 0.25f, 0.25f},
                                           CurveCase{"line before first key", kLine, -3.f, 0.f},
                                           CurveCase{"line after last key", kLine, 7.f, 1.f},
                                           CurveCase{"smoothstep middle", kSmooth, 0.5f, 0.5f},
                                           CurveCase{"smoothstep quarter", kSmooth, 0.25f, 0.15625f},
                                           CurveCase{"tangent scaled by interval", kWide, 1.f, 2.5f},
                                           CurveCase{"three keys on middle key", kThree, 1.f, 10.f},
                                           CurveCase{"three keys first segment", kThree, 0.5f, 5.f},
                                           CurveCase{"three keys second segment", kThree, 2.f, 5.f},
                                           CurveCase{"three keys last", kThree, 3.f, 0.f},
                                           CurveCase{"step holds left value", kStep, 0.99f, 1.f},
                                           CurveCase{"step reaches right key", kStep, 1.f, 2.f}));

TEST(Curve, StraightLineIsExactAtEverySample) {
    // The balancing tables sample the identity curve at i / (n - 1); an ulp off changes a rounded price.
    for (int i = 0; i <= 1000; ++i) {
        const float t = float(i) / 1000.f;
        // Exact comparison on purpose; a tolerance would hide the last-bit error that matters
        // here.
        ASSERT_EQ(kLine.evaluate(t), t) << "t=" << t;
    }
}

TEST(Curve, InAndOutTangentsShapeEachSideOfAKey) {
    const Curve peak{{{0, 0, 0, 0}, {1, 1, 4, -4}, {2, 0, 0, 0}}};
    const float h = 1e-3f;
    // One-sided slopes, each staying within its own segment. The left segment is 2t³ - t², so with
    // h = 0.001 the estimate is about 3.995, inside the 0.02 tolerance.
    const float before = (peak.evaluate(1.f) - peak.evaluate(1.f - h)) / h;
    const float after = (peak.evaluate(1.f + h) - peak.evaluate(1.f)) / h;
    EXPECT_NEAR(before, 4.f, 0.02f);
    EXPECT_NEAR(after, -4.f, 0.02f);
}

TEST(CurveJson, ArrayObjectAndWrappedFormsAgree) {
    // The second key leaves out its tangents, which must then read as 0 to match the other two
    // forms.
    const auto arrays = nlohmann::ordered_json::parse(R"([[0, 0, 0, 2], [2, 4]])");
    const auto objects = nlohmann::ordered_json::parse(
        R"([{"time": 0, "value": 0, "outTangent": 2}, {"time": 2, "value": 4, "inTangent": 0}])");
    const auto wrapped = nlohmann::ordered_json::parse(R"({"keys": [[0, 0, 0, 2], [2, 4, 0, 0]]})");
    for (const auto* j : {&arrays, &objects, &wrapped}) {
        const Curve c = j->get<Curve>();
        ASSERT_EQ(c.keys.size(), 2u) << j->dump();
        // 2.5 needs the out tangent of 2 to be read; if it were dropped the middle would be 2.
        EXPECT_FLOAT_EQ(c.evaluate(1.f), 2.5f) << j->dump();
    }
}

TEST(CurveJson, InfiniteTangentStringMakesAStep) {
    // JSON has no literal for infinity, so the tangent is given as a string. Treated as 0, it
    // would give 1.5 at the middle instead of 1.
    const Curve c = curveFromJson(nlohmann::ordered_json::parse(R"([[0, 1, 0, "inf"], [1, 2, 0, 0]])"));
    EXPECT_EQ(c.evaluate(0.5f), 1.f);
}

TEST(CurveJson, MalformedDataNamesTheKey) {
    struct Bad {
        const char* json;
        const char* mentions;
    };
    // The cases are keys out of time order, a missing field, a value that is not a number, a key
    // that is too short, and an object without "keys". Key numbers in messages are zero-based, so
    // the third key is "key 2".
    for (const Bad& bad :
         {Bad{R"([[0, 0], [2, 1], [1, 3]])", "key 2"}, Bad{R"([[0, 0], {"time": 1}])", "value"},
          Bad{R"([[0, "x"]])", "value"}, Bad{R"([[0]])", "key 0"}, Bad{R"({"k": []})", "keys"}}) {
        try {
            curveFromJson(nlohmann::ordered_json::parse(bad.json));
            ADD_FAILURE() << "accepted " << bad.json;
        } catch (const std::runtime_error& e) {
            // The handler takes std::runtime_error, which the JSON library's own exceptions do not
            // derive from, so one of those escaping the parser would also fail the test.
            EXPECT_NE(std::string(e.what()).find(bad.mentions), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace eng
