// GameManager: run flags shared by the pool, the train run and the interface, plus the player's XP state.
// Every flag starts from its default at each scene entry.
#pragma once

#include <string>

#include "core/GainsSO.h"
#include "core/PlayerDataSO.h"
#include "core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class Upgradable;

class GameManager : public Singleton<GameManager> {
public:
    float divideQualityLevelBy = 2;  // read by the production layer
    int minUpgradesToAppReview = 10;
    PlayerDataSO* playerDataSO = nullptr;  // the level table; no levels without one
    int currentPlayerXP = 0;
    int Player_Level = 0;  // table entries already reached
    bool Redeemed_Reward = false;
    static inline eng::Event<> OnXPGained;
    bool trainMoving = false;
    float gains = 0;             // money earned by the last run
    bool buttonPlayHit = false;  // Play was pressed; the pool refuses drags and buys until the next scene
    bool isFocusOnPool = false;
    bool canFocus = true;
    eng::Ref<Upgradable> upgradable;  // the production layer's upgradable object
    GainsSO* gainsSO = nullptr;       // base production gains, by area position and facility type
    // The boost manager's current multiplier; 1 while no boost runs.
    float boostMultiplier = 1;
    // Every production pay-out, for whoever counts towards the next ascension.
    static inline eng::Event<float> OnProductionMoney;

    // Adds XP and passes every level it reaches, paying each level's reward once, in turn.
    void GainPlayerXP(int amountToGain);
    void GainReward();
    // The XP from the saved record: the level follows from it, and the rewards of those levels were paid
    // when they were reached, so none is paid here. Negative XP counts as 0.
    void RestorePlayerXP(int savedXP);
    Reward GetNextlevelReward() const;
    std::string GetCurrentXPAsString() const;  // "120/160", or "-/-" at the last level
    float GetNextLevelCompletionRatio() const;

    // Pays a production cycle in clean money: base gains plus Q percent, times the boost, rounded to the
    // nearest whole number (ties to even), times the perk multiplier, plus the boosted bonus adder.
    float GenerateMoney(int areaPosition, FacilityType facilityType, float workspotGainsMultiplier,
                        float bonusAdder);
    // 0 for an area or facility type the gains table does not list.
    float GetBaseGains(int areaPosition, FacilityType facilityType) const;

private:
    static inline const bool resetRegistered = eng::StaticState::registerReset([] {
        OnXPGained.clear();
        OnProductionMoney.clear();
    });
};

}  // namespace game
