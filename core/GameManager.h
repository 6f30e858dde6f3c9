// GameManager: run flags shared by the pool, the train run and the interface, plus the player's XP state.
// Every flag starts from its default at each scene entry.
#pragma once

#include "core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class Upgradable;

class GameManager : public Singleton<GameManager> {
public:
    float divideQualityLevelBy = 2;  // read by the production layer
    int minUpgradesToAppReview = 10;
    int currentPlayerXP = 0;
    int Player_Level = 0;
    bool Redeemed_Reward = false;
    static inline eng::Event<> OnXPGained;
    bool trainMoving = false;
    float gains = 0;             // money earned by the last run
    bool buttonPlayHit = false;  // Play was pressed; the pool refuses drags and buys until the next scene
    bool isFocusOnPool = false;
    bool canFocus = true;
    eng::Ref<Upgradable> upgradable;  // the production layer's upgradable object

private:
    static inline const bool resetRegistered = eng::StaticState::registerReset([] { OnXPGained.clear(); });
};

}  // namespace game
