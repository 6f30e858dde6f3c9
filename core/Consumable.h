// Consumable: an amount of one currency. The three the ConsumableManager holds raise its static events on
// every change; elsewhere (rewards) it is just an amount.
#pragma once

#include "core/ConsumableType.h"

namespace game {

struct Consumable {
    float value = 0;
    ConsumableType type = ConsumableType::CleanMoney;

    bool HasEnough(float _value) const { return _value <= value; }
    // Refused silently (no change, no event) when there is not enough, or when _value is not a number.
    void Consume(float _value);
    // No sign check. The sum stays finite: past the float range it stops at the largest float, because an
    // infinite balance shows as 0, buys without end and is saved as 0; a NaN amount changes nothing.
    void Increment(float _value);

    template <class V>
    void fields(V& v) {
        v("value", value);
        v("type", type);
    }
};

}  // namespace game
