/*
 * Changes an amount first and raises the manager's static events afterwards, so listeners read the
 * new balance.
 */
#include "core/Consumable.h"

#include <cmath>
#include <limits>

#include "core/ConsumableManager.h"

namespace game {

void Consumable::Consume(float _value) {
    if (!(_value <= value)) return;
    value -= _value;
    ConsumableManager::OnValueChanged();
    ConsumableManager::OnConsume(type, _value);
}

void Consumable::Increment(float _value) {
    const float sum = value + _value;
    if (std::isfinite(sum))
        value = sum;
    else if (!std::isnan(sum))
        value = std::copysign(std::numeric_limits<float>::max(), sum);
    // Both events are raised even if the sum was capped, and OnIncrement carries the requested
    // amount.
    ConsumableManager::OnValueChanged();
    ConsumableManager::OnIncrement(type, _value);
}

}  // namespace game
