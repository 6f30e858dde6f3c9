#include "progression/UpgradesInfo.h"

namespace game {

Upgrade* UpgradesInfo::GetUpgrade(UpgradeType _type) {
    for (Upgrade& u : upgrades)
        if (u.type == _type) return &u;
    return nullptr;
}

const Upgrade* UpgradesInfo::GetUpgrade(UpgradeType _type) const {
    return const_cast<UpgradesInfo*>(this)->GetUpgrade(_type);
}

void UpgradesInfo::check(eng::FieldProblems& p) const {
    // A second record of a kind could never be bought or read: the lookup stops at the first.
    for (size_t i = 0; i < upgrades.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (upgrades[j].type == upgrades[i].type) {
                p.fail("upgrades[" + std::to_string(i) + "].type",
                       "repeats the kind of upgrades[" + std::to_string(j) + "]");
                break;
            }
}

}  // namespace game
