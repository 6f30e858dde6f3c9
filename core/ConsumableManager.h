// ConsumableManager: the scene's three currencies. Restored from the saved record when DataManager raises
// OnLoaded (so it must wake before DataManager: see executionOrder below), ticked once a second of game time
// in the physics step, and announced to the interface and the production layer through static events.
#pragma once

#include <deque>

#include "core/Consumable.h"
#include "core/Singleton.h"
#include "engine/core/Event.h"

namespace game {

class ConsumableManager : public Singleton<ConsumableManager> {
public:
    Consumable dirtyMoney{0, ConsumableType::DirtyMoney};
    Consumable cleanMoney{0, ConsumableType::CleanMoney};
    Consumable diamond{0, ConsumableType::Diamond};
    float dirtyMoneyTotalRate = 0;  // dirty money per tick while canIncreaseDirtyMoney; set by the scene only
    float secondsToWait = 1;        // tick period, game time
    float lastAmountOfSeconds = 0;  // game time of the last tick
    bool canIncreaseDirtyMoney = false;

    static inline eng::Event<> OnValueChanged;
    static inline eng::Event<ConsumableType, float> OnIncrement;
    static inline eng::Event<ConsumableType, float> OnConsume;
    static inline eng::Event<float> OnMoneyCleaned;

    // DirtyMoney and Diamond give theirs; anything else gives clean money.
    Consumable& GetConsumable(ConsumableType type);
    // Turns _value dirty money into _percentage percent of it in clean money; 0 and no change without enough.
    float DirtyMoneyIntoClean(float _value, float _percentage);
    // Dirty money earned per second of game time, over the last rateWindowSeconds.
    float DirtyMoneyTotalRate() const;
    // Credits a lump the player collects (the welcome-back offer): it raises the usual events but is no
    // earning, so the dirty rate does not jump for its window.
    void CreditCollected(ConsumableType type, float amount);
    float rateWindowSeconds = 5;
    float BaseRateValue() const { return baseRateValue; }

    void onCreate() override;
    void onFixedUpdate() override;

private:
    void Setup();

    float baseRateValue = 1;
    eng::Subscription loaded;
    eng::Subscription earned_;
    struct Earning {
        float time, amount;
    };
    std::deque<Earning> dirtyEarned_;  // within the rate window
    bool collecting_ = false;
    static inline const bool resetRegistered = eng::StaticState::registerReset([] {
        OnValueChanged.clear();
        OnIncrement.clear();
        OnConsume.clear();
        OnMoneyCleaned.clear();
    });
};

}  // namespace game

// The currencies are copied from the record only through OnLoaded, which DataManager raises in its own
// creation hook: subscribe first.
template <>
inline constexpr int eng::executionOrder<game::ConsumableManager> = -100;
