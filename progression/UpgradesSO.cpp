#include "progression/UpgradesSO.h"

namespace game {

void UpgradesSO::Calculate() {
    // Prices first for every kind, then values, so the working copies end as the last kind's tables.
    for (Upgrade& u : upgradesInfo.upgrades) {
        if (u.balancingParameters_Price.maxValue == 0) continue;
        intArray_Price = CalculateIntParameters(u.balancingParameters_Price);
        u.price = intArray_Price;
    }
    for (Upgrade& u : upgradesInfo.upgrades) {
        const BalancingParameters& p = u.balancingParameters_Values;
        if (p.maxValue == 0) continue;
        if (p.roundToInt) {
            intArray_Value = CalculateIntParameters(p);
            u.values.assign(intArray_Value.begin(), intArray_Value.end());
        } else {
            u.values = CalculateFloatParameters(p);
        }
    }
}

void UpgradesSO::ResetValues() {
    for (Upgrade& u : upgradesInfo.upgrades) u.level = 0;
}

}  // namespace game
