/*
 * Generates tables by sampling a curve at evenly spaced points and blending between the minimum
 * and maximum values. Both generators get their curve from curveFor, call sample for each entry
 * and then round. The sample results pass through member fields, so one object must not generate
 * two tables at the same time. Bad parameters throw, and no partial table is returned.
 */
#include "core/CurveCalculator.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace game {
namespace {

std::string where(const CurveCalculator& c) {
    return c.file().empty() ? std::string("a table") : c.file();
}

}  // namespace

const eng::Curve& CurveCalculator::curveFor(const BalancingParameters& p) const {
    // Two entries are the least that keep the divisor in sample above zero.
    if (p.divisions < 2)
        throw std::invalid_argument(where(*this) + ": divisions must be at least 2, not " +
                                    std::to_string(p.divisions));
    const eng::Curve* curve = curveSO ? curveSO->GetCurve(p.curveType) : nullptr;
    if (!curve)
        throw std::invalid_argument(where(*this) + ": the curve set has no " +
                                    std::string(eng::enumName(p.curveType)) + " curve");
    return *curve;
}

void CurveCalculator::sample(const eng::Curve& curve, const BalancingParameters& p, int entry) {
    // Five divisions sample at 0, 0.25, 0.5, 0.75 and 1. A curve value of 0.25 between 100 and 500
    // gives 75 + 125 = 200.
    const float t = float(entry) / float(p.divisions - 1);
    evaluateValue = curve.evaluate(t);
    sumFactor = (1.0f - evaluateValue) * p.minValue;
    finalValueRaw = sumFactor + evaluateValue * p.maxValue;
}

std::vector<int> CurveCalculator::CalculateIntParameters(const BalancingParameters& p) {
    const eng::Curve& curve = curveFor(p);
    if (p.roundFactor < 1)
        throw std::invalid_argument(where(*this) + ": roundFactor must be at least 1, not " +
                                    std::to_string(p.roundFactor));
    const float factor = float(p.roundFactor);
    std::vector<int> table;
    table.reserve(size_t(p.divisions));
    for (int i = 0; i < p.divisions; ++i) {
        sample(curve, p, i);
        // The fraction is dropped before rounding up: with factor 5, 12.9 becomes 12 and then 15,
        // but 10.9 becomes 10 and stays there.
        const float whole = std::trunc(finalValueRaw);
        // fmod keeps the sign of `whole`, so a negative entry is not rounded up the same way; designers use
        // tables from zero up.
        const float r = std::fmod(whole, factor);
        float pad = factor - r;
        // An exact multiple would otherwise gain a whole extra step, 10 becoming 15.
        if (pad == factor) pad = 0;
        remainder = pad;
        finalValueRounded = whole + pad;
        // Must come before the cast, which is undefined outside the int range; the negated form
        // also rejects NaN.
        if (!(finalValueRounded >= -2147483648.0f && finalValueRounded < 2147483648.0f))
            throw std::invalid_argument(where(*this) + ": entry " + std::to_string(i) +
                                        " lies beyond the int range");
        table.push_back(int(finalValueRounded));
    }
    return table;
}

std::vector<float> CurveCalculator::CalculateFloatParameters(const BalancingParameters& p) {
    const eng::Curve& curve = curveFor(p);
    std::vector<float> table;
    table.reserve(size_t(p.divisions));
    for (int i = 0; i < p.divisions; ++i) {
        sample(curve, p, i);
        // nearbyint under the default rounding mode sends halves to the even neighbour.
        const float hundredths = std::nearbyint(finalValueRaw * 100.0f);
        finalValueRounded = hundredths / 100.0f;
        table.push_back(finalValueRounded);
    }
    return table;
}

}  // namespace game
