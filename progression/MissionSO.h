// MissionSO: one mission's ladder (content/assets/missions/<name>.json): per level the progress value to
// reach and the XP it pays. The level, value and completion inside are run-time state, copied in from the
// saved record by the mission manager and read out again by the mission it builds.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/BalancingParameters.h"
#include "core/CurveCalculator.h"
#include "engine/content/Fields.h"

namespace game {

enum class MissionType { MafiaGuysAmount = 0, UndergroundStorageCapacity = 1, MoneyLaunderingAmount = 2 };
inline constexpr std::array<std::string_view, 3> kMissionTypeNames{"MafiaGuysAmount", "UndergroundStorageCapacity",
                                                                   "MoneyLaunderingAmount"};
constexpr std::span<const std::string_view> enumNames(MissionType) { return kMissionTypeNames; }

struct MissionLevels {
    int target = 0;
    int xpReward = 0;

    template <class V>
    void fields(V& v) {
        v("target", target);
        v("xpReward", xpReward);
    }
};

class MissionSO : public CurveCalculator {
public:
    std::string missionName;
    MissionType missionType = MissionType::MafiaGuysAmount;
    std::string description;  // "{0}" stands for the current target
    eng::SpriteName icon;
    BalancingParameters balancingParameters_Target;
    BalancingParameters balancingParameters_Reward;
    std::vector<MissionLevels> missionLevels;
    int missionLevel = 0;
    float currentValueToTarget = 0;
    bool missionComplete = false;
    std::vector<int> target;
    std::vector<int> reward;

    // The ladder from the two parameter sets; authoring only. Throws std::invalid_argument when the reward
    // ladder is shorter than the target ladder.
    void Calculate() override;
    void ResetValues();

    template <class V>
    void fields(V& v) {
        CurveCalculator::fields(v);
        v("missionName", missionName);
        v("missionType", missionType);
        v("description", description);
        v("icon", icon);
        v("balancingParameters_Target", balancingParameters_Target);
        v("balancingParameters_Reward", balancingParameters_Reward);
        v("missionLevels", missionLevels);
        v("target", target);
        v("reward", reward);
    }
};

}  // namespace game
