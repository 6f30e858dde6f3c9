/*
 * Checks how balancing parameters become a table of integers or floats along a curve, then the
 * curve lookup, the percentage helper and the perk multipliers. The fixture connects a calculator
 * to a set of two curves and needs no scene or engine. Table-driven cases build their input with
 * params and compare whole tables. The calculator leaves the working values of its last entry in
 * public fields, and the next calculation overwrites them, so they have to be read straight after
 * the call they belong to.
 */
#include "core/CurveCalculator.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "core/GlobalValues.h"
#include "core/Utilities.h"
#include "engine/core/StaticState.h"

namespace game {
namespace {

// A straight line, and one that rises to 0.5 only, so the last entry's intermediates are not trivial.
eng::Curve line(float end) {
    // Two keys at 0 and 1; the last two numbers of both equal the slope from (0, 0) to (1, end),
    // which keeps the curve straight in between.
    return {{{0, 0, end, end}, {1, end, end, end}}};
}

class CurveCalculatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The Log2 slot holds the half-height line, not a logarithm. The set has no other types,
        // and the refusal test relies on Exponential3 being absent.
        curves.curvesArray = {{"Linear", CurveType::Linear, line(1)}, {"Half", CurveType::Log2, line(0.5f)}};
        calculator.curveSO = &curves;
    }

    // The calculator points at this set, so it is declared first and outlives the calculator.
    CurveSO curves;
    CurveCalculator calculator;
};

// The round factor matters to integer tables; the float cases below keep the default 5 and still
// come out in hundredths.
BalancingParameters params(float min, float max, int divisions, int roundFactor = 5,
                           CurveType curve = CurveType::Linear) {
    BalancingParameters p;
    p.minValue = min;
    p.maxValue = max;
    p.divisions = divisions;
    p.roundFactor = roundFactor;
    p.curveType = curve;
    return p;
}

struct IntCase {
    const char* what;
    BalancingParameters parameters;
    std::vector<int> table;
};

TEST_F(CurveCalculatorTest, IntegerTablesTruncateThenRoundUpToTheFactor) {
    // With two divisions entry 0 is minValue and entry 1 maxValue exactly, so they act as the raw values.
    const IntCase cases[] = {
        {"designer example", params(10, 100, 8), {10, 25, 35, 50, 65, 75, 90, 100}},
        {"a multiple already is not raised", params(35.7f, 36.1f, 2), {35, 40}},
        {"factor 1 only truncates", params(0.9f, 7.99f, 2, 1), {0, 7}},
        {"the remainder keeps the sign of a negative entry", params(-7, -5, 2), {0, -5}},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(calculator.CalculateIntParameters(c.parameters), c.table);
    }
}

struct FloatCase {
    const char* what;
    BalancingParameters parameters;
    std::vector<float> table;
};

TEST_F(CurveCalculatorTest, FloatTablesRoundToHundredthsWithHalvesToEven) {
    // 0.125 * 100 is 12.5 and goes down to 12, while 0.375 * 100 is 37.5 and goes up to 38.
    const FloatCase cases[] = {
        {"designer example", params(1, 2, 8), {1.00f, 1.14f, 1.29f, 1.43f, 1.57f, 1.71f, 1.86f, 2.00f}},
        {"halves go to the even neighbour", params(0.125f, 0.375f, 2), {0.12f, 0.38f}},
        // 1.135 is 1.13499999 as a float; times 100 in float arithmetic that is 113.5 exactly, so it rounds
        // to 114. Double arithmetic would give 1.13.
        {"32-bit arithmetic", params(1.125f, 1.135f, 2), {1.12f, 1.14f}},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing vectors compares floats exactly, so the results must be the very floats that
        // the literals stand for.
        EXPECT_EQ(calculator.CalculateFloatParameters(c.parameters), c.table);
    }
}

TEST_F(CurveCalculatorTest, KeepsTheLastEntrysIntermediatesForInspection) {
    // Curve 0.5 at the end: sumFactor = 0.5 * 10, raw = 5 + 0.5 * 33 = 21.5, truncated 21, padded by 4 to 25.
    EXPECT_EQ(calculator.CalculateIntParameters(params(10, 33, 3, 5, CurveType::Log2)).back(), 25);
    EXPECT_FLOAT_EQ(calculator.evaluateValue, 0.5f);
    EXPECT_FLOAT_EQ(calculator.sumFactor, 5.0f);
    EXPECT_FLOAT_EQ(calculator.finalValueRaw, 21.5f);
    EXPECT_FLOAT_EQ(calculator.finalValueRounded, 25.0f);
    // The field holds the padding that was added, 5 - 21 % 5 = 4, not the modulo result 1.
    EXPECT_FLOAT_EQ(calculator.remainder, 4.0f);

    // A float table overwrites the same field: the 25 from the integer run gives way to 2.
    calculator.CalculateFloatParameters(params(1, 2, 8));
    EXPECT_FLOAT_EQ(calculator.finalValueRounded, 2.0f);
}

TEST_F(CurveCalculatorTest, RefusesParametersThatMakeNoTable) {
    const struct {
        const char* what;
        BalancingParameters parameters;
        bool floatTable;
    } cases[] = {
        {"one division", params(0, 10, 1), false},
        {"one division, float table", params(0, 10, 1), true},
        {"round factor 0", params(0, 10, 4, 0), false},
        {"curve missing from the set", params(0, 10, 4, 5, CurveType::Exponential3), true},
        {"entries beyond int range", params(0, 3e9f, 2), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.floatTable)
            EXPECT_THROW(calculator.CalculateFloatParameters(c.parameters), std::invalid_argument);
        else
            EXPECT_THROW(calculator.CalculateIntParameters(c.parameters), std::invalid_argument);
    }
    // Left to the end because it disconnects the fixture's calculator from its curves.
    calculator.curveSO = nullptr;
    EXPECT_THROW(calculator.CalculateIntParameters(params(0, 10, 4)), std::invalid_argument);
}

TEST(CurveSOTest, GetCurveReturnsTheFirstCurveOfTheType) {
    CurveSO curves;
    curves.curvesArray = {{"a", CurveType::Log2, line(1)}, {"b", CurveType::Log2, line(0.5f)}};
    ASSERT_NE(curves.GetCurve(CurveType::Log2), nullptr);
    // The pointer refers to the element inside curvesArray, not to a copy, so it holds only while
    // that array is left alone. A type that is not in the set gives null.
    EXPECT_EQ(curves.GetCurve(CurveType::Log2), &curves.curvesArray[0].curve);
    EXPECT_EQ(curves.GetCurve(CurveType::Linear), nullptr);
}

TEST(UtilitiesTest, PercentageMultipliesBeforeDividing) {
    EXPECT_FLOAT_EQ(Utilities::CalculatePercentage(10, 25), 2.5f);
    // Dividing first would give float(0.07) * 3 = 0.21000001.
    EXPECT_EQ(Utilities::CalculatePercentage(7, 3), 21.0f / 100.0f);
}

TEST(GlobalValuesTest, PerkMultipliersFollowTheirSourceUntilReset) {
    eng::StaticState::resetAll();
    EXPECT_EQ(GlobalValues::GainsBonusMultiplier(), 1.0f);
    float gains = 20, ascension = 5;
    // The source is asked on each call: 20 percent gives 1.2, and raising the local to 50 gives
    // 1.5 without registering again. The lambdas refer to locals of this test, so the reset below
    // also has to drop them.
    GlobalValues::SetPerkBonusSource([&] { return gains; }, [&] { return ascension; });
    GlobalValues::currentMultiplier = 3;
    // The result is 1.2 and not 3.6: currentMultiplier is kept apart from the perk bonus.
    EXPECT_FLOAT_EQ(GlobalValues::GainsBonusMultiplier(), 1.2f);
    EXPECT_FLOAT_EQ(GlobalValues::AscencionBonusMultiplier(), 1.05f);
    gains = 50;
    EXPECT_FLOAT_EQ(GlobalValues::GainsBonusMultiplier(), 1.5f);

    eng::StaticState::resetAll();
    EXPECT_EQ(GlobalValues::GainsBonusMultiplier(), 1.0f);
    EXPECT_EQ(GlobalValues::AscencionBonusMultiplier(), 1.0f);
    EXPECT_EQ(GlobalValues::currentMultiplier, 1.0f);
}

}  // namespace
}  // namespace game
