/*
 * Looks up a perk by its type and reports entries that break the tree's rules, naming each by its
 * position.
 */
#include "progression/PerksSO.h"

#include <string>

namespace game {

// When two entries share a type, the first wins. The pointer leads into perksInfos and dangles if
// that vector reallocates.
const PerksInfo* PerksSO::GetPerkInfo(PerkType _type) const {
    for (const PerksInfo& info : perksInfos)
        if (info.type == _type) return &info;
    return nullptr;
}

void PerksSO::check(eng::FieldProblems& p) const {
    for (size_t i = 0; i < perksInfos.size(); ++i) {
        const PerksInfo& info = perksInfos[i];
        const std::string at = "perksInfos[" + std::to_string(i) + "]";
        // The panel's parent button shows entry 1.
        if (info.perksLevels.size() < 2) p.fail(at + ".perksLevels", "needs level 0 and at least one level to buy");
        for (size_t l = 0; l < info.perksLevels.size(); ++l) {
            const PerksLevel& level = info.perksLevels[l];
            if (level.index != int(l))
                p.fail(at + ".perksLevels[" + std::to_string(l) + "].index", "must be " + std::to_string(l));
            // The negated comparison makes a NaN price fail too; a price of 0 passes.
            if (!(level.price_value.x >= 0))
                p.fail(at + ".perksLevels[" + std::to_string(l) + "].price_value", "a price below 0 would pay points out");
        }
    }
}

}  // namespace game
