/*
 * Builds a mission's level ladder from its two parameter sets and clears its run-time progress.
 */
#include "progression/MissionSO.h"

#include <stdexcept>

namespace game {

void MissionSO::Calculate() {
    target = CalculateIntParameters(balancingParameters_Target);
    reward = CalculateIntParameters(balancingParameters_Reward);
    if (reward.size() < target.size())
        throw std::invalid_argument((file().empty() ? std::string("a mission") : file()) +
                                    ": the reward ladder is shorter than the target ladder");
    // The length check comes first, so a throw leaves missionLevels as it was. Rewards beyond the
    // last target are dropped.
    missionLevels.clear();
    for (size_t i = 0; i < target.size(); ++i) missionLevels.push_back({target[i], reward[i]});
}

void MissionSO::ResetValues() {
    missionLevel = 0;
    currentValueToTarget = 0;
    missionComplete = false;
}

}  // namespace game
