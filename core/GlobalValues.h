// GlobalValues: numbers shared by every scene: the prestige price multiplier, and the perk multipliers of
// production earnings, read from whoever owns the perks (the perks panel registers itself as the source).
// Class-level state: reset with eng::StaticState.
#pragma once

#include <functional>

namespace game {

class GlobalValues {
public:
    static inline float currentMultiplier = 1;  // multiplies the prestige point price
    static inline float tapBoostPyramid1 = 1;
    static inline float tapBoostPyramid2 = 1;
    static inline float tapBoostPyramid3 = 1;

    // 1 + the gains-bonus perk (percent) / 100; 1 while no perk source is set.
    static float GainsBonusMultiplier();
    // 1 + the ascension-bonus perk (percent) / 100; 1 while no perk source is set.
    static float AscencionBonusMultiplier();

    // The tap-boost perk in percent; 0 while no perk source is set.
    static float TapBoostPercent();

    // Each returns its perk's current bonus in percent. Pass empty functions to clear.
    static void SetPerkBonusSource(std::function<float()> gainsBonus, std::function<float()> ascencionBonus);
    static void SetTapBoostSource(std::function<float()> tapBoost);
};

}  // namespace game
