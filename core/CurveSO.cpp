/*
 * Looks up a curve by type, returning a pointer into curvesArray.
 */
#include "core/CurveSO.h"

namespace game {

const eng::Curve* CurveSO::GetCurve(CurveType type) const {
    for (const GeneralCurve& c : curvesArray)
        if (c.curveType == type) return &c.curve;
    return nullptr;
}

}  // namespace game
