// UpgradesSO: the upgrade table of one or more upgradables (content/assets/upgrades/<name>.json). The levels
// inside are run-time state: the asset lives for the whole process, so they survive scene reloads, and every
// upgradable naming the same file shares them.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "core/CurveCalculator.h"
#include "progression/UpgradesInfo.h"

namespace game {

class UpgradesSO : public CurveCalculator {
public:
    UpgradesInfo upgradesInfo;
    std::vector<int> intArray_Value;  // the last integer value table Calculate made
    std::vector<int> intArray_Price;  // the last price table Calculate made

    // Regenerates every price and value table whose parameters have a maxValue; authoring only.
    void Calculate() override;
    // A fresh table: every kind back at level 0.
    void ResetValues();

    template <class V>
    void fields(V& v) {
        CurveCalculator::fields(v);
        v("upgradesInfo", upgradesInfo);
        v("intArray_Value", intArray_Value);
        v("intArray_Price", intArray_Price);
    }
};

}  // namespace game
