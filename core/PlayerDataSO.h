// PlayerDataSO: the player level table (content/assets/player_levels.json): per level the total XP that
// reaches it and the reward paid on reaching it. Entry n holds what it takes to reach level n + 1.
#pragma once

#include <vector>

#include "core/BalancingParameters.h"
#include "core/Consumable.h"
#include "core/CurveCalculator.h"
#include "engine/content/Fields.h"

namespace game {

struct Reward {
    std::vector<Consumable> consumables;

    template <class V>
    void fields(V& v) {
        v("consumables", consumables);
    }
};

struct PlayerLevel {
    int xpRequirement = 0;  // total XP at which the level is reached
    Reward reward;

    template <class V>
    void fields(V& v) {
        v("xpRequirement", xpRequirement);
        v("reward", reward);
    }
};

class PlayerDataSO : public CurveCalculator {
public:
    BalancingParameters xpRequirementParameters;
    BalancingParameters rewardParameters;
    std::vector<PlayerLevel> playerLevels;
    std::vector<int> generatedXPs;
    std::vector<int> generatedRewards;

    // One level per XP entry, each paying its reward entry in diamonds; authoring only. Throws
    // std::invalid_argument when the reward table is shorter than the XP table.
    void Calculate() override;

    template <class V>
    void fields(V& v) {
        CurveCalculator::fields(v);
        v("xpRequirementParameters", xpRequirementParameters);
        v("rewardParameters", rewardParameters);
        v("playerLevels", playerLevels);
        v("generatedXPs", generatedXPs);
        v("generatedRewards", generatedRewards);
    }
};

}  // namespace game
