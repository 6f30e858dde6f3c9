/*
 * Turns XP into levels with rewards, and production cycles into clean money. Player_Level counts
 * the table entries reached, so it is also the index of the next one, and the reward, text and
 * ratio methods all read the table at that index. GainPlayerXP climbs the table and pays, while
 * RestorePlayerXP climbs it without paying. GenerateMoney stands apart from levels and combines
 * the gains table, the boost and the perk multipliers.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/ConsumableManager.h"
#include "core/GlobalValues.h"
#include "core/Haptic.h"

namespace game {

namespace {

// Gives 0 without a table, so the range checks fail before playerDataSO is dereferenced.
int levelCount(const PlayerDataSO* so) { return so ? int(so->playerLevels.size()) : 0; }

}  // namespace

void GameManager::GainPlayerXP(int amountToGain) {
    // Saturates: a huge reward must not wrap the XP round to a negative number.
    const long long sum = (long long)currentPlayerXP + amountToGain;
    // A negative amount lowers XP, to 0 at the least, but the loop below never takes a level back.
    currentPlayerXP = int(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
    while (Player_Level < levelCount(playerDataSO) &&
           currentPlayerXP >= playerDataSO->playerLevels[size_t(Player_Level)].xpRequirement) {
        // The reward is read at Player_Level, so it must be paid before the increment. With
        // requirements 100 and 160, going from 90 to 170 XP pays entry 0, then entry 1, and
        // OnXPGained is raised once afterwards.
        GainReward();
        ++Player_Level;
        PlayHaptic(eng::HapticKind::Success);
    }
    OnXPGained();
}

void GameManager::GainReward() {
    if (Player_Level < 0 || Player_Level >= levelCount(playerDataSO)) return;
    ConsumableManager* money = ConsumableManager::Instance();
    if (!money) return;
    for (const Consumable& c : playerDataSO->playerLevels[size_t(Player_Level)].reward.consumables)
        money->GetConsumable(c.type).Increment(c.value);
}

void GameManager::RestorePlayerXP(int savedXP) {
    currentPlayerXP = std::max(0, savedXP);
    // Counting from zero makes the result depend on the XP alone, so a repeated call gives the
    // same level.
    Player_Level = 0;
    while (Player_Level < levelCount(playerDataSO) &&
           currentPlayerXP >= playerDataSO->playerLevels[size_t(Player_Level)].xpRequirement)
        ++Player_Level;
}

Reward GameManager::GetNextlevelReward() const {
    if (Player_Level >= 0 && Player_Level < levelCount(playerDataSO))
        return playerDataSO->playerLevels[size_t(Player_Level)].reward;
    return {};
}

std::string GameManager::GetCurrentXPAsString() const {
    if (Player_Level < 0 || Player_Level >= levelCount(playerDataSO)) return "-/-";
    return std::to_string(currentPlayerXP) + "/" +
           std::to_string(playerDataSO->playerLevels[size_t(Player_Level)].xpRequirement);
}

// Measures progress between two requirements, not from zero: with 100 behind and 160 ahead, 120 XP
// gives 20 / 60, about 0.33.
float GameManager::GetNextLevelCompletionRatio() const {
    if (Player_Level < 0 || Player_Level >= levelCount(playerDataSO) || currentPlayerXP == 0) return 0;
    const float prev = Player_Level == 0 ? 0.0f : float(playerDataSO->playerLevels[size_t(Player_Level - 1)].xpRequirement);
    const float next = float(playerDataSO->playerLevels[size_t(Player_Level)].xpRequirement);
    // Two levels needing the same XP would divide by zero.
    if (!(next > prev)) return 0;
    return (float(currentPlayerXP) - prev) / (next - prev);
}

float GameManager::GetBaseGains(int areaPosition, FacilityType facilityType) const {
    if (!gainsSO || areaPosition < 0 || areaPosition >= int(gainsSO->areas.size())) return 0;
    for (const Step& step : gainsSO->areas[size_t(areaPosition)].steps)
        if (step.type == facilityType) return step.value;
    return 0;
}

float GameManager::GenerateMoney(int areaPosition, FacilityType facilityType, float workspotGainsMultiplier,
                                 float bonusAdder) {
    const float base = GetBaseGains(areaPosition, facilityType);
    const float boost = boostMultiplier;
    // Base 10 with 25 percent and boost 2 gives 25. Only this part is rounded: a multiplier of 1.2
    // then makes 30, and a bonus adder of 3, boosted to 6, makes 36. The amount paid can therefore
    // be fractional.
    const float raw = (base + base * workspotGainsMultiplier / 100.0f) * boost;
    // The default rounding mode sends halves to the even neighbour: 2.5 pays 2, 3.5 pays 4.
    const double rounded = std::nearbyint(double(raw));
    // NaN is handled apart because std::clamp would pass it through to an undefined conversion.
    const int whole = std::isnan(rounded) ? 0 : int(std::clamp(rounded, -2147483648.0, 2147483520.0));
    const float multiplier = facilityType == FacilityType::FinalDelivery ? GlobalValues::AscencionBonusMultiplier()
                                                                         : GlobalValues::GainsBonusMultiplier();
    const float paid = float(whole) * multiplier + boost * bonusAdder;
    // Without a money manager nothing is credited, yet the amount is still announced and returned.
    if (ConsumableManager* money = ConsumableManager::Instance()) money->cleanMoney.Increment(paid);
    OnProductionMoney(paid);
    return paid;
}

}  // namespace game
