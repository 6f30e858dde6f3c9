// CurveSO: the curve set every table generator samples (content/assets/curves.json).
#pragma once

#include <vector>

#include "engine/content/Asset.h"
#include "core/GeneralCurve.h"

namespace game {

class CurveSO : public eng::Asset {
public:
    std::vector<GeneralCurve> curvesArray;

    // The first curve stored under that type; null when the set has none.
    const eng::Curve* GetCurve(CurveType type) const;

    template <class V>
    void fields(V& v) {
        v("curvesArray", curvesArray, eng::NotEmpty{});
    }
};

}  // namespace game
