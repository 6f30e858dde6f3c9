// GeneralCurve: one shape of the curve set, a keyframed curve over 0..1 stored under its CurveType.
#pragma once

#include <string>

#include "engine/content/Fields.h"
#include "core/CurveType.h"
#include "engine/tween/Curve.h"

namespace game {

struct GeneralCurve {
    std::string curveName;  // a label for the designer
    CurveType curveType = CurveType::Linear;
    eng::Curve curve;

    template <class V>
    void fields(V& v) {
        v("curveName", curveName);
        v("curveType", curveType, eng::Required{});
        v("curve", curve, eng::Required{}, eng::NotEmpty{});
    }
};

}  // namespace game
