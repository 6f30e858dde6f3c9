// BalancingParameters: what a designer sets to generate one table: the values where the curve is 0 and 1,
// the number of entries, the rounding and the curve shape.
#pragma once

#include "engine/content/Fields.h"
#include "core/CurveType.h"

namespace game {

struct BalancingParameters {
    float minValue = 0;      // the table value where the curve is 0
    float maxValue = 0;      // ... where it is 1
    int divisions = 8;       // entries
    int roundFactor = 5;     // integer tables round up to a multiple of it
    bool roundToInt = true;  // whether a value table is generated as integers
    CurveType curveType = CurveType::Linear;

    template <class V>
    void fields(V& v) {
        v("minValue", minValue);
        v("maxValue", maxValue);
        v("divisions", divisions, eng::AtLeast{2});
        v("roundFactor", roundFactor, eng::AtLeast{1});
        v("roundToInt", roundToInt);
        v("curveType", curveType);
    }
};

}  // namespace game
