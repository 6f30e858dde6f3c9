// Consumable: an amount of one currency. The three the ConsumableManager holds raise its static events on
// every change; elsewhere (rewards) it is just an amount.
#pragma once

#include "core/ConsumableType.h"

namespace game {

struct Consumable {
    float value = 0;
    ConsumableType type = ConsumableType::CleanMoney;

    bool HasEnough(float _value) const { return _value <= value; }
    // Refused silently (no change, no event) when there is not enough.
    void Consume(float _value);
    // No bound and no sign check.
    void Increment(float _value);
};

}  // namespace game
