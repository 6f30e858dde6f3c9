/*
 * Pairs XP entry i with reward entry i from the two generated curves to rebuild the level table.
 */
#include "core/PlayerDataSO.h"

#include <stdexcept>
#include <string>

namespace game {

void PlayerDataSO::Calculate() {
    generatedXPs = CalculateIntParameters(xpRequirementParameters);
    generatedRewards = CalculateIntParameters(rewardParameters);
    if (generatedRewards.size() < generatedXPs.size())
        throw std::invalid_argument((file().empty() ? std::string("the level table") : file()) + ": " +
                                    std::to_string(generatedXPs.size()) + " XP entries but only " +
                                    std::to_string(generatedRewards.size()) + " rewards");
    // Cleared only after the size check, so a throw leaves the old levels standing beside the new
    // generated lists.
    playerLevels.clear();
    // Surplus rewards go unused: 3 XP entries and 5 rewards give 3 levels.
    for (size_t i = 0; i < generatedXPs.size(); ++i)
        playerLevels.push_back({generatedXPs[i], Reward{{Consumable{float(generatedRewards[i]), ConsumableType::Diamond}}}});
}

}  // namespace game
