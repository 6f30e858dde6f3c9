// CurveCalculator: base of every asset that carries generated tables. The generators sample a curve of the
// curve set and round, all in 32-bit floats, so the authoring tool (tools/gen_tables) writes the same tables
// on every machine; the game only reads the stored tables. The intermediate values of the last entry are kept
// for the designer to inspect.
#pragma once

#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "core/BalancingParameters.h"
#include "core/CurveSO.h"

namespace game {

class CurveCalculator : public eng::Asset {
public:
    const CurveSO* curveSO = nullptr;
    float evaluateValue = 0;      // curve value at the entry's point
    float sumFactor = 0;          // (1 - curve) * minValue
    float finalValueRaw = 0;      // before rounding
    float finalValueRounded = 0;  // the entry
    float remainder = 0;          // what the integer table added to reach a multiple

    // `divisions` entries, each rounded up to a multiple of `roundFactor`. Throws std::invalid_argument when
    // the parameters cannot make a table (no such curve, divisions below 2, roundFactor below 1, beyond int
    // range).
    std::vector<int> CalculateIntParameters(const BalancingParameters& parameters);
    // `divisions` entries with two decimals, halves rounded to the even neighbour. Throws as above.
    std::vector<float> CalculateFloatParameters(const BalancingParameters& parameters);

    // Regenerates the asset's tables; authoring only.
    virtual void Calculate() {}

    template <class V>
    void fields(V& v) {
        v("curveSO", curveSO);
        v("evaluateValue", evaluateValue);
        v("sumFactor", sumFactor);
        v("finalValueRaw", finalValueRaw);
        v("finalValueRounded", finalValueRounded);
        v("remainder", remainder);
    }

private:
    const eng::Curve& curveFor(const BalancingParameters& parameters) const;
    void sample(const eng::Curve& curve, const BalancingParameters& parameters, int entry);
};

}  // namespace game
